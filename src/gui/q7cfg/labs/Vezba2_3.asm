! Task 2 - 3: conditional branches
!
! CMP subtracts without keeping the result; only the PSW flags change. The
! branch that follows reads the flags and either goes on with the next
! instruction or loads the PC with the branch target. Here the larger of two
! numbers is found twice, once for each order of the operands.
!
! What the run leaves: R3 = x.0009 (the larger of 4 and 9),
! R6 = x.0009 (the larger of 9 and 4).
!= R3 = x.0009
!= R6 = x.0009
        ORG = x.100
        LDIMM 4, R1
        LDIMM 9, R2
        MVRRL R3, R1        ! guess: the first is larger
        CMP R1, R2
        BGRT first          ! taken only when R1 > R2
        MVRRL R3, R2
first:  LDIMM 9, R4
        LDIMM 4, R5
        MVRRL R6, R4
        CMP R4, R5
        BGRT done           ! taken: R4 > R5
        MVRRL R6, R5
done:   HALT
        END
