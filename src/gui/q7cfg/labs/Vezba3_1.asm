! Task 3 - 1: the vertical microprogrammed control unit
!
! This task runs with the vertical microprogrammed control unit (kind 2): each
! micro-instruction holds a few encoded fields, so one step does less than a
! horizontal micro-instruction and an instruction takes more clock periods.
! Compare the time the run takes with task 1 - 1 (hardwired control unit).
!
! The program is that of task 1 - 1: R3 := R1 + R2, stored at x.0200.
!
! What the run leaves: R1 = 5, R2 = 7, R3 = 12 (x.000C), memory word x.0200 = 12.
!# KIND = 2
!= R1 = x.0005
!= R2 = x.0007
!= R3 = x.000C
!= [x.0200] = x.000C
        ORG = x.100
        LDIMM 5, R1
        LDIMM 7, R2
        ADD R3, R1, R2
        STMEM x.0200, R3
        HALT
        END
