! Task 2 - 7: an interrupt requested by an instruction
!
! INT 5 enters the interrupt sequence: the PC and the PSW are pushed on the
! stack, and the new PC is read from the interrupt vector table at IVTP + 5.
! IVTP starts at x.000C, so the entry is the word at x.0011, which holds the
! address of the handler (x.0106). RTI pops the PSW and the PC, and the program
! goes on after the INT.
!
! What the run leaves: R1 = 1 (before), R2 = 2 (in the handler), R3 = 3 (after),
! the SP back at x.0100 and the PC after the HALT.
!= R1 = x.0001
!= R2 = x.0002
!= R3 = x.0003
!= SP = x.0100
        ORG = x.100
        LDIMM 1, R1         ! x.0100
        INT 5               ! x.0102: entry 5 of the table
        LDIMM 3, R3         ! x.0103: where RTI comes back to
        HALT                ! x.0105
        LDIMM 2, R2         ! x.0106: the handler
        RTI
        ORG = x.0011        ! IVTP + 5
        DC x.0106           ! the handler's address
        END
