! Task 4 - 1: the nanoprogrammed control unit
!
! This task runs with the nanoprogrammed control unit (kind 3): the micro-
! program counter chooses a short entry, which points into the nano store where
! the wide control words are kept once each. Watch the nano address next to the
! mPC in the control-unit windows.
!
! The program finds the largest word of a table of four.
!
! What the run leaves: R1 = x.0042 (the largest), memory word x.0310 = x.0042.
!# KIND = 3
!= R1 = x.0042
!= [x.0310] = x.0042
        ORG = x.100
        LDIMM x.0300, R2    ! the pointer
        LDRI [R2], R1       ! the first word is the largest so far
        LDIMM 3, R3         ! three words left
loop:   INC R2
        LDRI [R2], R4
        CMP R4, R1
        BLEQ next           ! not larger: keep R1
        MVRRL R1, R4
next:   DEC R3
        BNEQ loop
        STMEM x.0310, R1
        HALT
        ORG = x.300
        DC x.0017
        DC x.0042
        DC x.0005
        DC x.0030
        END
