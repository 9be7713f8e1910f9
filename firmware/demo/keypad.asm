; Keypad matrix scan and key queue.
;
; Each key joins one port A drive line to one port B return line. The scan pulls one
; drive line low at a time (port A pins are outputs) and reads the port B return lines
; (inputs pulled to 1): a return line that reads 0 belongs to a key held on that drive
; line. A key counts once, on the scan that first sees it down.
;
; The timer interrupt scans every 10 ms and queues the matrix positions of newly pressed
; keys (bank 0, QBUF, a ring of 16); the main loop takes them out in order, so keys
; pressed while a long calculation runs are acted on afterwards. A full queue drops the
; newest key.

; Scans the matrix and queues new presses. Uses only the ISR_ scalars, PTR0 and BANK0
; (the interrupt saves those two), and leaves BANK0 at 0.
; Scratch: none.
scan_queue:
        LDB0  0
        MOVLF 0xFE, ISR_DRV            ; drive pattern: line 0 low first
        MOVLF KPREV, PTR0
        CLRF  ISR_POS                  ; matrix position of return line 0 of the line
sq_line:
        LDA   ISR_DRV
        STA   PORTA
        NOP                            ; let the matrix settle for one cycle
        COMA  PORTB                    ; 1 = key down
        STA   ISR_NEW
        XCH   IND0                     ; KPREV := down now, A := down before
        XORI  0xFF
        ANDF  ISR_NEW                  ; down now and not before
sq_bit:
        RRCF  ISR_NEW
        JBC   STATUS, CY, sq_next
        LDA   QHEAD                    ; queue the position unless the queue is full
        ADDI  1
        ANDI  QMASK
        JEQ   QTAIL, sq_next
        LDA   QHEAD
        ADDI  QBUF
        XCH   PTR0
        STA   ISR_KP                 ; ISR_KP keeps the KPREV pointer meanwhile
        LDA   ISR_POS
        STA   IND0
        LDA   ISR_KP
        STA   PTR0
        LDA   QHEAD
        ADDI  1
        ANDI  QMASK
        STA   QHEAD
sq_next:
        INCF  ISR_POS
        LDA   ISR_POS
        ANDI  7
        JBC   STATUS, Z, sq_bit
        INCF  PTR0
        BSET  STATUS, CY
        RLCF  ISR_DRV                  ; next line low, the others high
        LDA   ISR_POS
        JEQI  64, sq_done
        JMP   sq_line
sq_done:
        MOVLF 0xFF, PORTA
        RET

; A := index of the oldest queued key (the key map turns its matrix position into it),
; K_NONE when the queue is empty.
; Scratch: T3.
take_key:
        LDA   QTAIL
        JEQ   QHEAD, tk_none
        ADDI  QBUF
        STA   PTR0
        LDB0  0
        LDA   IND0
        STA   T3
        LDA   QTAIL                    ; one store: the interrupt reads QTAIL
        ADDI  1
        ANDI  QMASK
        STA   QTAIL
        LDT0  LOW(keymap * 2)
        LDT1  HIGH(keymap * 2)
        LDT2  UPPER(keymap * 2)
        LDA   T3
        TBLRA T3
        LDA   T3
        RET
tk_none:
        LDI   K_NONE
        RET

; Empties the queue and takes the keys held now as already seen (after power-on).
; Scratch: CNT.
reset_keys:
        CLRF  QHEAD
        CLRF  QTAIL
        LDB0  0
        MOVLF KPREV, PTR0
        MOVLF 8, CNT
rk_loop:
        LDI   0xFF
        STA   IND0
        INCF  PTR0
        DJNZF CNT, rk_loop
        RET

; Counts A ticks of 10 ms; every 25 the cursor phase flips and the main loop gets a tick.
; Scratch: none.
count_ticks:
        ADDF  TICKS
        LDA   TICKS
        JLEI  24, ct_done
        ADDI  -25
        STA   TICKS
        BTGL  FLAGS, F_BLINK
        BSET  FLAGS, F_TICK
ct_done:
        RET
