; Keypad matrix scan.
;
; Each key joins one port A drive line to one port B return line. The scan pulls one
; drive line low at a time (port A pins are outputs) and reads the port B return lines
; (inputs pulled to 1): a return line that reads 0 belongs to a key held on that drive
; line. A key counts once, on the scan that first sees it down.

; A := action of a newly pressed key, K_NONE when there is none.
scan_keys:
        MOVLF 0xFE, T0                 ; drive pattern: line 0 low first
        MOVLF KNOW, PTR0
        MOVLF 8, CNT
sk_drive:
        LDA   T0
        STA   PORTA
        NOP                            ; let the matrix settle for one cycle
        COMA  PORTB                    ; 1 = key down
        STA   IND0
        INCF  PTR0
        BSET  STATUS, CY
        RLCF  T0                       ; next line low, the others high
        DJNZF CNT, sk_drive
        MOVLF 0xFF, PORTA
        ; KNOW := newly pressed keys, KPREV := keys down
        CLRF  T1
sk_edge:
        LDA   T1
        ADDI  KNOW
        STA   PTR0
        LDA   IND0
        STA   T2                       ; down now
        LDA   T1
        ADDI  KPREV
        STA   PTR0
        COMA  IND0                     ; not down before
        ANDA  T2
        STA   T3
        LDA   T2
        STA   IND0                     ; KPREV := down now
        LDA   T1
        ADDI  KNOW
        STA   PTR0
        LDA   T3
        STA   IND0                     ; KNOW := new
        INCF  T1
        LDA   T1
        JEQI  8, sk_find_start
        JMP   sk_edge
sk_find_start:
        CLRF  T1                       ; T1: drive line
sk_find:
        LDA   T1
        ADDI  KNOW
        STA   PTR0
        LDA   IND0
        JBC   STATUS, Z, sk_found
        INCF  T1
        LDA   T1
        JEQI  8, sk_none
        JMP   sk_find
sk_none:
        LDI   K_NONE
        RET
sk_found:
        STA   T3
        CLRF  T2                       ; T2: return line of the lowest new bit
sk_bit:
        RRCF  T3
        JBS   STATUS, CY, sk_map
        INCF  T2
        JMP   sk_bit
sk_map:
        ; matrix position = drive line x 8 + return line
        LDA   T1
        STA   T3
        ADDA  T3
        STA   T3
        ADDA  T3
        STA   T3
        ADDA  T3
        ADDA  T2
        STA   T3
        LDT0  LOW(keymap * 2)
        LDT1  HIGH(keymap * 2)
        LDT2  UPPER(keymap * 2)
        LDA   T3
        TBLRA T3
        LDA   T3
        RET
