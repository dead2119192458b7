! Task 4 - 2: shifts and rotations
!
! A shift moves every bit one place; the bit shifted out goes to the C flag of
! the PSW. LSR fills with 0 from the left, ASR copies the sign bit (so a
! negative number stays negative), ROL and ROR feed the bit shifted out back in
! at the other end. Step with Ins+ and watch the PSW's C flag.
!
! What the run leaves: R1 = x.4000 (LSR of x.8001), R2 = x.C000 (ASR of
! x.8001), R3 = x.0003 (ROL of x.8001), R4 = x.C000 (ROR of x.8001).
!= R1 = x.4000
!= R2 = x.C000
!= R3 = x.0003
!= R4 = x.C000
        ORG = x.100
        LDIMM x.8001, R1
        MVRRL R2, R1        ! three copies of the same word
        MVRRL R3, R1
        MVRRL R4, R1
        LSR R1              ! logical: a 0 comes in at the left
        ASR R2              ! arithmetic: the sign bit is kept
        ROL R3              ! the top bit comes round to bit 0
        ROR R4              ! bit 0 comes round to the top
        HALT
        END
