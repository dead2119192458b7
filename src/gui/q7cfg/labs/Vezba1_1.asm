! Task 1 - 1: fetching and executing instructions
!
! The processor starts at PC = x.0100. Step with Clk+ and watch each instruction
! being fetched (the PC goes out on the address bus, the word comes back into the
! instruction register) and then executed. A two-word instruction (LDIMM, STMEM)
! fetches its second word before it executes.
!
! What the run leaves: R1 = 5, R2 = 7, R3 = 12 (x.000C), memory word x.0200 = 12.
!= R1 = x.0005
!= R2 = x.0007
!= R3 = x.000C
!= [x.0200] = x.000C
        ORG = x.100
        LDIMM 5, R1         ! two words: the operation, then the constant
        LDIMM 7, R2
        ADD R3, R1, R2      ! one word: R3 := R1 + R2 (the target comes first)
        STMEM x.0200, R3    ! the sum goes to memory
        HALT
        END
