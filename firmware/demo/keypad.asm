; Keypad matrix scan and key queue.
;
; Each key joins one port A drive line to one port B return line. The scan pulls one
; drive line low at a time (port A pins are outputs) and reads the port B return lines
; (inputs pulled to 1): a return line that reads 0 belongs to a key held on that drive
; line. A key counts once, on the scan that first sees it down.
;
; The timer interrupt scans every 10 ms and queues the matrix positions of newly pressed
; keys (bank 0, QBUF, 16 of them); the main loop takes them out in order, so keys pressed
; while a long calculation runs are acted on afterwards. The indexes QHEAD and QTAIL run
; from 0 to 31 and pick their slot with their low four bits: 16 apart, the queue is full.
; A key pressed then is refused and the diamond lights. On/Off and Clear in the queue ask a
; long calculation to give up (M2_BREAK).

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
        LDA   QTAIL                    ; queue the position unless 16 wait already
        SUBA  QHEAD
        ANDI  QINDEX
        JEQI  QSLOTS + 1, sq_full
        LDA   QHEAD
        ANDI  QSLOTS
        ADDI  QBUF
        XCH   PTR0
        STA   ISR_KP                   ; ISR_KP keeps the KPREV pointer meanwhile
        LDA   ISR_POS
        STA   IND0
        LDA   ISR_KP
        STA   PTR0
        LDA   QHEAD
        ADDI  1
        ANDI  QINDEX
        STA   QHEAD
        LDA   ISR_POS
        JEQI  POS_ONOFF, sq_break
        JEQI  POS_CLEAR, sq_break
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
sq_break:
        BSET  MODE2, M2_BREAK
        JMP   sq_next
sq_full:
        BSET  MODE2, M2_REFUSED        ; the next drawing shows it; while a key is being
        LDB0  EDBANK                   ; handled the diamond lights at once
        TSTF  BUSYT
        LDB0  0
        JBS   STATUS, Z, sq_next
        CLRF  LCDPAGE
        MOVLF 2, LCDADR
        BSET  LCDDAT, 0
        JMP   sq_next

; A := index of the oldest queued key (the key map turns its matrix position into it),
; K_NONE when the queue is empty.
; Scratch: T2, T3.
take_key:
        LDA   QTAIL
        JEQ   QHEAD, tk_none
        CALL  queue_slot
        LDA   IND0
        STA   T3
        LDA   QTAIL                    ; one store: the interrupt reads QTAIL
        ADDI  1
        ANDI  QINDEX
        STA   QTAIL
        LDA   T3
        JEQI  POS_ONOFF, tk_break
        JEQI  POS_CLEAR, tk_break
tk_map:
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
tk_break:
        CALL  break_pending
        JMP   tk_map

; M2_BREAK := whether an On/Off or a Clear still waits in the queue (the interrupt, which
; sets it too, held off meanwhile).
; Scratch: T2.
break_pending:
        BCLR  SYSCTL, 2
        BCLR  MODE2, M2_BREAK
        LDA   QTAIL
        STA   T2
bp_loop:
        LDA   T2
        JEQ   QHEAD, bp_done
        CALL  queue_slot
        LDA   IND0
        JEQI  POS_ONOFF, bp_found
        JEQI  POS_CLEAR, bp_found
        INCA  T2
        ANDI  QINDEX
        STA   T2
        JMP   bp_loop
bp_found:
        BSET  MODE2, M2_BREAK
bp_done:
        BSET  SYSCTL, 2
        RET

; IND0 reaches the queue's slot of index A.
; Scratch: none.
queue_slot:
        ANDI  QSLOTS
        ADDI  QBUF
        STA   PTR0
        LDB0  0
        RET

; CY := an On/Off waits in the queue from index A on; T2 := the index of the first one.
; Scratch: T2.
queued_power:
        STA   T2
qp_loop:
        LDA   T2
        JEQ   QHEAD, qp_none
        CALL  queue_slot
        LDA   IND0
        JEQI  POS_ONOFF, qp_found
        INCA  T2
        ANDI  QINDEX
        STA   T2
        JMP   qp_loop
qp_found:
        BSET  STATUS, CY
        RET
qp_none:
        BCLR  STATUS, CY
        RET

; Takes the keys queued from index T4 to index T2 out of the queue; those queued after them
; move down. The interrupt does not run.
; Scratch: T2, T3, T4.
queue_cut:
        LDA   T2
qcut_next:
        ADDI  1
        ANDI  QINDEX
        STA   T2
        JEQ   QHEAD, qcut_done
        CALL  queue_slot
        LDA   IND0
        STA   T3
        LDA   T4
        CALL  queue_slot
        LDA   T3
        STA   IND0
        INCA  T4
        ANDI  QINDEX
        STA   T4
        LDA   T2
        JMP   qcut_next
qcut_done:
        LDA   T4
        STA   QHEAD
        RET

; After a wake-up the keys held now, the power key that woke the chip, count as seen; the
; queue keeps the keys waiting in it.
; Scratch: CNT.
keys_after_wake:
        LDB0  0
        MOVLF KPREV, PTR0
        MOVLF 8, CNT
kw_line:
        LDI   0xFF
        STA   IND0
        INCF  PTR0
        DJNZF CNT, kw_line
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
