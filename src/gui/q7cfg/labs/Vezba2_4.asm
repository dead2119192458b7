! Task 2 - 4: a counting loop
!
! A loop adds the five words of a table. R2 counts down; DEC sets the Z flag
! when the count reaches 0 and BNEQ goes back while it has not. Watch the PC
! jump back at each branch taken.
!
! What the run leaves: R1 = x.000F (1 + 2 + 3 + 4 + 5), R2 = 0,
! memory word x.0310 = x.000F.
!= R1 = x.000F
!= R2 = x.0000
!= [x.0310] = x.000F
        ORG = x.100
        CLR R1              ! the sum
        LDIMM 5, R2         ! the count
        LDIMM x.0300, R3    ! the pointer
loop:   LDRI [R3], R4
        ADD R1, R1, R4
        INC R3
        DEC R2
        BNEQ loop           ! back while the count is not 0
        STMEM x.0310, R1
        HALT
        ORG = x.300
        DC 1
        DC 2
        DC 3
        DC 4
        DC 5
        END
