! Task 2 - 8: the mixed control unit
!
! This task runs with the mixed control unit (kind 1): a microprogram in the
! control store drives the operating unit, while the signals are decoded from
! fields of the micro-instruction. Open the control-unit windows and watch the
! micro-program counter (mPC) step through the fetch and the execution.
!
! The program multiplies 6 by 5 by shifting and adding: for every 1 bit of the
! multiplier the shifted multiplicand is added to the product.
!
! What the run leaves: R1 = x.001E (6 * 5), R3 = 0 (the multiplier used up).
!# KIND = 1
!= R1 = x.001E
!= R3 = x.0000
        ORG = x.100
        CLR R1              ! the product
        LDIMM 6, R2         ! the multiplicand
        LDIMM 5, R3         ! the multiplier
        LDIMM 1, R4         ! the mask of the lowest bit
loop:   AND R5, R3, R4      ! R5 := the lowest bit of the multiplier
        BEQL skip           ! a 0 bit adds nothing
        ADD R1, R1, R2
skip:   SL R2               ! the multiplicand one place left
        LSR R3              ! the multiplier one place right
        TST R3, R3
        BNEQ loop           ! until no 1 bit is left
        HALT
        END
