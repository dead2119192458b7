! Task 2 - 2: arithmetic, logic and the PSW flags
!
! Each operation writes its first register from the other two and sets the
! flags of the PSW from its result: N (negative), Z (zero), C (carry) and
! V (overflow). Step with Ins+ and read the PSW after each instruction.
!
! What the run leaves: R3 = x.0000 (x.00F0 AND x.0F0F), R4 = x.0FFF (OR),
! R5 = x.0FFF (XOR), R6 = x.FFFF (0 - 1: negative, with a borrow),
! R7 = x.01E0 (x.00F0 shifted left once).
!= R3 = x.0000
!= R4 = x.0FFF
!= R5 = x.0FFF
!= R6 = x.FFFF
!= R7 = x.01E0
        ORG = x.100
        LDIMM x.00F0, R1
        LDIMM x.0F0F, R2
        AND R3, R1, R2      ! no common bits: the result is 0, Z is set
        OR R4, R1, R2
        XOR R5, R1, R2
        CLR R8              ! R8 := 0
        LDIMM 1, R9
        SUB R6, R8, R9      ! 0 - 1: negative, N is set
        MVRRL R7, R1        ! R7 := R1, a copy to shift
        SL R7               ! one place to the left
        HALT
        END
