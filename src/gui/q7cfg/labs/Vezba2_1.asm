! Task 2 - 1: addressing modes
!
! The same kind of value is read in four ways:
!   LDIMM  the operand is the instruction's second word (immediate)
!   LDMEM  the second word is the operand's address (memory direct)
!   LDRI   a register holds the operand's address (register indirect)
!   LDRID  a register plus the second word give the address (with displacement)
! Watch the address bus during each execution: immediate needs no data read.
!
! What the run leaves: R1 = x.0011, R2 = x.0022, R3 = x.0033, R4 = x.0044,
! R5 = x.0300 (the pointer), memory word x.0304 = x.00AA (the sum).
!= R1 = x.0011
!= R2 = x.0022
!= R3 = x.0033
!= R4 = x.0044
!= R5 = x.0300
!= [x.0304] = x.00AA
        ORG = x.100
        LDIMM x.0011, R1        ! immediate
        LDMEM x.0301, R2        ! memory direct: the word at x.0301
        LDIMM x.0300, R5        ! R5 points at the table
        LDRI [R5], R3           ! register indirect: the word at x.0300
        LDRID [R5]x.0002, R4    ! with displacement: the word at x.0302
        ADD R6, R1, R2
        ADD R6, R6, R3
        ADD R6, R6, R4
        STRID (R5]x.0004, R6    ! stored with displacement: x.0304
        HALT
        ORG = x.300
        DC x.0033               ! x.0300
        DC x.0022               ! x.0301
        DC x.0044               ! x.0302
        END
