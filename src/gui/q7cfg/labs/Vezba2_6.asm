! Task 2 - 6: subroutines
!
! JSR pushes the return address on the stack and jumps to the subroutine; RTS
! pops it back into the PC. The subroutine "double" is called twice, from two
! places, and each time returns to the instruction after its call.
!
! What the run leaves: R1 = x.000A (5 doubled), R2 = x.0018 (12 doubled).
!= R1 = x.000A
!= R2 = x.0018
        ORG = x.100
        LDIMM 5, R0
        JSR double          ! the return address goes on the stack
        MVRRL R1, R0
        LDIMM 12, R0
        JSR double
        MVRRL R2, R0
        HALT
double: ADD R0, R0, R0      ! R0 := 2 * R0
        RTS                 ! back to the caller
        END
