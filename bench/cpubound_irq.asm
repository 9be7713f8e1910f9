; The CPU-bound loop of cpubound.asm with interrupts enabled and none requesting: the cost of
; the interrupt check on every instruction.
        BSET SYSCTL, 0      ; fast clock
        BSET SYSCTL, 2      ; interrupts on
        LDI 0
        STA 0x40
loop:   INCF 0x40
        ADDA 0x40
        XORA 0x41
        STA 0x41
        JBS STATUS, 0, loop
        JMP loop
