! Task 4 - 3: a recursive subroutine
!
! "sum" adds 1 + 2 + ... + n for n in R0 by calling itself for n - 1. Each call
! pushes its return address and saves its own n with PUSH before the inner call,
! so the stack grows by two words per level and shrinks again as the calls
! return. Watch the SP go down by two words a level and back up to x.0100.
!
! What the run leaves: R1 = x.000F (1 + 2 + 3 + 4 + 5), the SP back at x.0100.
!= R1 = x.000F
!= SP = x.0100
        ORG = x.100
        LDIMM 5, R0         ! n
        JSR sum
        HALT
sum:    TST R0, R0
        BNEQ more
        CLR R1              ! sum(0) = 0
        RTS
more:   PUSH R0             ! keep n across the inner call
        DEC R0
        JSR sum             ! R1 := sum(n - 1)
        POP R0
        ADD R1, R1, R0      ! R1 := sum(n - 1) + n
        RTS
        END
