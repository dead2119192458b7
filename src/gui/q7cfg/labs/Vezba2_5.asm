! Task 2 - 5: the stack
!
! PUSH writes a register to the stack and POP reads it back; the SP moves by one
! word each time. Three values are pushed and popped in the reverse order, so
! they come back exchanged: the stack is last in, first out.
!
! What the run leaves: R1 = x.0003, R2 = x.0002, R3 = x.0001, and the SP back
! where it started.
!= R1 = x.0003
!= R2 = x.0002
!= R3 = x.0001
        ORG = x.100
        LDIMM 1, R1
        LDIMM 2, R2
        LDIMM 3, R3
        PUSH R1
        PUSH R2
        PUSH R3
        POP R1              ! the last pushed comes first
        POP R2
        POP R3
        HALT
        END
