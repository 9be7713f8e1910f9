; A CPU-bound loop for the speed benches: no sleep, no keys, the fast clock.
        BSET SYSCTL, 0      ; fast clock
        LDI 0
        STA 0x40
loop:   INCF 0x40
        ADDA 0x40
        XORA 0x41
        STA 0x41
        JBS STATUS, 0, loop
        JMP loop
