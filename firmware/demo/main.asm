; Demo calculator firmware: start-up, main loop and key handling.
;
; Program memory map
;   0x0000  reset: jump to init
;   0x0002  port A interrupt (unused: returns at once)
;   0x0008  timer interrupt: key scan and ticks, every 10 ms
;   0x0010  code
;   0x1000  font
;   0x1100  keys (key map, key codes, jump table), messages and constants, then more code
        .include "defs.asm"

        .org  0
reset:  LJMP  init
        .org  2
        RETI                           ; port A interrupt: never enabled
        .org  8
; Timer 0 interrupt, every 10 ms: saves what the key scan touches and goes on below.
; Scratch: none.
isr:    STA   ISR_A
        STR   STATUS, ISR_ST           ; copies without touching the flags
        LJMP  isr_body
        ; words 12-15 are cleared by the image loader: keep them free
        .org  0x10
init:
        MOVLF PTR_MODE, PTRCTL
        ; clear common RAM 0x40-0x7F
        MOVLF 0x40, PTR0
        MOVLF 64, CNT
init_clr:
        CLRF  IND0
        INCF  PTR0
        DJNZF CNT, init_clr
        ; display: on, no masks; key scan lines unused (SCANCTL 0 keeps the frame visible)
        CLRF  SCANCTL
        CLRF  LCDMSK
        MOVLF LCD_ON, LCDCTL
        ; keypad: port A lines are outputs, high when idle; port B lines are inputs
        ; pulled to 1. Port A line 0 reads 1 as an input level too, for the wake-up.
        MOVLF 0xFF, PORTA
        CLRF  PASEL
        MOVLF 0x01, PALVL
        MOVLF 0xFF, PBLVL
        MOVLF 0xFF, PBSEL
        CLRF  PAIE
        CLRF  PAWAKE
        BSET  SYSCTL, 0                ; fast clock
        ; numbers
        CLEARNUM MEM
        LDB0  SQBANK
        CLRF  OPTOK
        ; quiz, random numbers and history
        LDB0  EDBANK
        CALL  quiz_score_clear
        MOVLF 0xE1, SEEDL
        MOVLF 0xAC, SEEDH
        CLRF  HNEXT
        CLRF  HCOUNT
        MOVLF TOKMAX, TOKLIM
        CALL  clear_entry
        CALL  start_timer
        CALL  redraw_all

; ---------------------------------------------------------------- main loop
; Acts on the queued keys in order, then on the 250 ms tick, then sleeps until timer 1
; wakes the chip 20 ms later.
main_loop:
        CALL  take_key
        JEQI  K_NONE, ml_tick
        CALL  handle_key
        LDB0  EDBANK                   ; the key is done, drawn or not
        CLRF  BUSYT
        CLRF  KEPTLEN
        JMP   main_loop
ml_tick:
        JBC   FLAGS, F_TICK, ml_idle
        BCLR  FLAGS, F_TICK
        TSTF  MSGT
        JBS   STATUS, Z, ml_cursor
        DECF  MSGT
        JBC   STATUS, Z, main_loop
        CALL  redraw_all               ; message time is over
        JMP   main_loop
ml_cursor:
        LDA   MODE
        JEQI  MODE_EDIT, ml_blink
        JEQI  MODE_QUIZ, ml_blink
        JMP   main_loop
ml_blink:
        TSTF  CTAIL
        JBC   STATUS, Z, ml_redraw     ; a blinking token: the whole line again
        CALL  draw_cursor
        CALL  flush_panel
        JMP   main_loop
ml_redraw:
        CALL  redraw_all
        JMP   main_loop
ml_idle:
        CALL  sleep_20ms
        JMP   main_loop

; Sleeps about 20 ms unless a key or a tick is waiting, then scans the keypad.
; Scratch: none.
sleep_20ms:
        BCLR  SYSCTL, 2                ; no key may be queued unseen before HALT
        LDA   QHEAD
        JEQ   QTAIL, sl_quiet
        JMP   sl_done
sl_quiet:
        JBS   FLAGS, F_TICK, sl_done
        CALL  sleep_tick
sl_done:
        BSET  SYSCTL, 2
        RET

; Sleeps until timer 1 wakes the chip, 20 ms later, then scans the keypad and counts two
; ticks; interrupts are off. Timer 1 wakes the chip from the sleep state when it expires,
; but only counts there once per 20 ms wait; it has to be at 0 when the chip goes to
; sleep so that the first wait ends the sleep. Timer 1 reloads 4 when it expires (TMRIF
; bit 1); timer 2, started then with 3, expires on the peripheral tick that brings timer 1
; to 0.
; Scratch: none.
sleep_tick:
        BCLR  TMRIF, 1
sl_t1:
        JBC   TMRIF, 1, sl_t1
        MOVLF T2_RUN, T2CTL
        BCLR  TMRIF, 2
sl_t2:
        JBC   TMRIF, 2, sl_t2
        CLRF  T2CTL
        BSET  SYSCTL, 1
        HALT
        BCLR  SYSCTL, 1
        CALL  scan_queue
        LDI   2
        JMP   count_ticks

; Timer interrupt (continued): scan the keypad, count the tick, restore and return.
isr_body:
        BCLR  TMRIF, 0
        STR   PTR0, ISR_P0
        STR   BANK0, ISR_B0
        CALL  scan_queue
        LDI   1
        CALL  count_ticks
        LDB0  EDBANK
        CALL  busy_tick
        LDR   BANK0, ISR_B0
        LDR   PTR0, ISR_P0
        LDR   STATUS, ISR_ST
        LDR   ACC, ISR_A
        RETI

; Timer 0 with interrupt, timer 1 waking from sleep, global interrupts on.
; Scratch: none.
start_timer:
        MOVLF TICK_PERIOD, T0PRL
        CLRF  T0PRH
        MOVLF 0x01, T0CTL              ; prescaler 4, not running yet
        MOVLF 0x19, T0CTL              ; run, interrupt enable
        CLRF  T1PR
        CLRF  T2CTL
        MOVLF 2, T2PR
        MOVLF T1_WAKE, T1CTL
        CLRF  TMRIF
        BSET  SYSCTL, 2
        RET

; Empty entry, result line "0".
; Scratch: CNT.
clear_entry:
        CLEARNUM ANS
        CALL  guard_clear
        CLRF  TOKLEN
        CLRF  CTAIL
        CLRF  HPOS
        CLRF  MODE
        CLRF  MSGT
        BCLR  FLAGS, F_QR
        BCLR  FLAGS, F_QRLONG
        LDB0  0
        CLRF  FMT                      ; token "0"
        MOVLF 1, FMTLEN
        RET

; ---------------------------------------------------------------- key handling
; A = index of a newly pressed key; KEY := its token or action. Unless the state (Fixe
; waiting for its digit, an error, a quiz) says otherwise, key_dispatch jumps to the key's
; handler, the keys that type or remove having set the tokens right of the cursor aside.
; Scratch: all.
handle_key:
        LDB0  EDBANK
        STA   KEYIX
        LDT0  LOW(key_codes * 2)
        LDT1  HIGH(key_codes * 2)
        LDT2  UPPER(key_codes * 2)
        TBLRA KEY
        MOVLF 1, BUSYT                 ; the interrupt times the key from now on
        LDA   KEY
        JEQI  K_ONOFF, hk_power        ; On/Off acts whatever the state
        CLRF  MSGT                     ; any other key ends the message
        CALL  random_stir
        JBS   MODE2, M2_FIXW, key_fixdigit
hk_key:
        LDA   KEY
        JEQI  K_CLEAR, key_dispatch
        LDA   MODE
        JEQI  MODE_ERROR, redraw_all   ; after an error only Clear and On/Off act
        JGEI  MODE_QUIZ, quiz_key
        LDA   KEY
        JLEI  K_ONOFF - 1, hk_edit     ; keys that type or remove act left of the cursor
        JEQI  K_LEFT, key_dispatch     ; the arrows move it
        JEQI  K_RIGHT, key_dispatch
        JEQI  K_BS, hk_edit
        JEQI  K_RECALL, hk_edit
        JEQI  TK_POINT, hk_edit
hk_whole:
        CLRF  CTAIL                    ; the others act on the whole entry, kept meanwhile
        CALL  entry_keep
        JMP   key_dispatch
hk_edit:
        LDA   MODE                     ; after a result CTAIL only tells where the line
        JEQI  MODE_RESULT, hk_whole    ; starts
        TSTF  CTAIL
        JBC   STATUS, Z, edit_before_cursor
        JMP   key_dispatch
hk_power:
        JBC   MODE2, M2_SKIPON, key_dispatch
        BCLR  MODE2, M2_SKIPON         ; this On/Off switched the calculator on already
        RET

; Clear: an empty entry, the result 0 and no error.
; Scratch: T0, T1, T4, CNT, CNT3.
key_clear:
        CALL  clear_entry
        JMP   redraw_all

; A key without its function yet: "indisponible" for a while.
; Scratch: T0, T1, T4, CNT, CNT3.
key_unavail:
        MOVLF 5, MSGT                  ; about 1 s
        JMP   redraw_all

; A digit: at most 10 significant digits and 20 decimals per number.
; Scratch: T0, T1, T4, CNT, CNT3.
key_digit:
        CALL  begin_entry
        CALL  number_stats
        LDA   KEY
        JEQI  0, kd_zero
kd_check:
        LDA   SIGCNT
        JGEI  10, redraw_all
kd_frac:
        JBC   PTFLAG, 0, kd_add
        LDA   FI
        JGEI  20, redraw_all
kd_add:
        LDA   KEY
        CALL  append_token
        JMP   redraw_all
kd_zero:
        TSTF  SIGCNT                   ; a leading zero does not count
        JBS   STATUS, Z, kd_frac
        JMP   kd_check

; The point: one per number, none in a fraction.
; Scratch: T0, T1, T4, CNT, CNT3.
key_point:
        CALL  begin_entry
        CALL  number_stats
        JBS   PTFLAG, 0, redraw_all    ; one point per number
        JBS   PTFLAG, 1, redraw_all    ; none in a fraction
        TSTF  DCOUNT
        JBC   STATUS, Z, kp_add
        LDI   0                        ; ".5" is entered as "0.5"
        CALL  append_token
kp_add:
        LDI   TK_POINT
        CALL  append_token
        JMP   redraw_all

; (-) starts a number negative; pressed again right after, it is taken back.
; Scratch: T0, T1, T4, CNT, CNT3.
key_neg:
        CALL  begin_entry
        CALL  number_stats
        TSTF  DCOUNT
        JBC   STATUS, Z, redraw_all
        JBS   PTFLAG, 0, redraw_all
        JBS   PTFLAG, 1, redraw_all    ; not after a fraction bar
        CALL  last_token
        JEQI  TK_NEG, kn_undo
        LDI   TK_NEG
        CALL  append_token
        JMP   redraw_all
kn_undo:
        DECF  TOKLEN
        JMP   redraw_all

; + - x / ^ INT/: right after a result the new entry starts with that result.
; Scratch: all.
key_operator:
        LDA   MODE
        JEQI  MODE_RESULT, ko_ans
        JMP   ko_add
ko_ans:
        CALL  begin_entry
        COPYNUM RA, ANS
        CALL  insert_ra
ko_add:
        LDA   KEY
        CALL  append_token
        JMP   redraw_all

; Fixe, then a digit n: results show n decimals from now on; Fixe twice: as many as needed.
; Scratch: T0, T1, T4, CNT, CNT3.
key_fixe:
        BSET  MODE2, M2_FIXW
        JMP   redraw_all
; The key after Fixe: a digit sets the decimals, Fixe clears them, another key acts as
; usual.
; Scratch: all.
key_fixdigit:
        BCLR  MODE2, M2_FIXW
        LDA   KEY
        JEQI  K_FIXE, kf_off
        JLEI  9, kf_set
        JMP   hk_key                   ; any other key cancels Fixe and acts as usual
kf_set:
        ORI   0x80
        STA   FIXD
        JMP   kf_show
kf_off:
        CLRF  FIXD
kf_show:
        LDA   MODE                     ; a result shown is shown again the new way
        JEQI  MODE_RESULT, kf_result
        JMP   redraw_all
kf_result:
        JBS   FLAGS, F_QR, redraw_all
        COPYNUM RA, ANS
        CALL  show_ra
        JMP   redraw_all

; Op: an entry that starts with an operator ("+ 3") is stored as the constant operation;
; otherwise Op applies it to the value of the entry (or to the result shown), as "=" would
; for that value, the operator and the constant typed.
; Scratch: all.
key_op:
        COPYNUM RA, ANS
        LDA   MODE
        JEQI  MODE_EDIT, kop_edit
        JMP   kop_apply
kop_edit:
        TSTF  TOKLEN
        JBS   STATUS, Z, kop_apply
        LDB0  0
        LDA   TOK
        JEQI  TK_PLUS, kop_store
        JEQI  TK_MINUS, kop_store
        JEQI  TK_TIMES, kop_store
        JEQI  TK_DIV, kop_store
        JEQI  TK_POW, kop_store
        CALL  evaluate
        JBS   FLAGS, F_ERR, ke_error
        JBS   INTMODE, 0, ke_error
kop_apply:
        LDB0  SQBANK
        TSTF  OPTOK
        JBS   STATUS, Z, kop_plain
        CLRF  TOKLEN                   ; the entry becomes "value operator constant"
        CLRF  MODE
        CALL  guard_clear
        CALL  insert_ra
        LDB0  SQBANK
        LDA   OPTOK
        CALL  append_token
        COPYX NUMBANK, RA, SQBANK, OPK
        CALL  ra_den1
        CALL  insert_ra
        JMP   key_equals
kop_plain:                             ; no operation stored: the value itself
; Shows RA as the result.
; Scratch: all.
ke_show:
        CALL  show_ra
        JBS   FLAGS, F_ERR, ke_error
        COPYNUM ANS, RA
        JMP   ke_done
kop_store:
        STA   T4                       ; the constant is what follows the operator
        LDI   TK_LPAR
        STA   TOK
        CALL  evaluate
        LDB0  0
        LDA   T4
        STA   TOK
        JBS   FLAGS, F_ERR, ke_error
        JBS   INTMODE, 0, ke_error
        CALL  to_decimal               ; the constant is kept as a decimal
        COPYX SQBANK, OPK, NUMBANK, RA
        LDB0  SQBANK
        LDA   T4
        STA   OPTOK
        LDT0  LOW(msg_op * 2)          ; the result line says "op"
        LDT1  HIGH(msg_op * 2)
        LDT2  UPPER(msg_op * 2)
        CALL  load_message
        MOVLF FMT, PTR0                ; copied from MSG into FMT
        MOVLF MSG, T2
        LDA   RL_LEN
        STA   FMTLEN
        STA   CNT
kop_copy:
        LDA   T2
        STA   PTR0
        LDA   IND0
        STA   T3
        LDA   T2
        ADDI  FMT - MSG
        STA   PTR0
        LDA   T3
        STA   IND0
        INCF  T2
        DJNZF CNT, kop_copy
        BCLR  FLAGS, F_QR
        BCLR  FLAGS, F_QRLONG
        JMP   ke_done

; ( root PI: start a value; after a result they start a new entry.
; Scratch: T0, T1, T4, CNT, CNT3.
key_value:
        CALL  begin_entry
        LDA   KEY
        CALL  append_token
        JMP   redraw_all

; ->% shows the entry's value (or the result shown) as a percentage; the result kept is
; the value itself.
; Scratch: all.
key_topct:
        CALL  value_shown
        JBS   FLAGS, F_ERR, ke_error
        COPYNUM ANS, RA
        CALL  ra_mul100
        JBS   FLAGS, F_ERR, ke_error
        CALL  show_ra
        JBS   FLAGS, F_ERR, ke_error
        LDA   FMT_LEN
        ADDI  FMT
        STA   PTR0
        LDB0  0
        LDI   TK_PCT
        STA   IND0
        INCF  FMT_LEN
        LDA   FMT_LEN
        STA   FMTLEN
        JMP   ke_done

; RA := the value the display shows, as a decimal.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
value_shown:
        CALL  value_exact
        JBS   FLAGS, F_ERR, vs_done
        CALL  den_is_one
        JBC   STATUS, Z, to_decimal
        RET

; RA := the value the display shows, a fraction kept as one: the entry being typed,
; evaluated, or the last result. F_ERR when the entry does not give one value.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
value_exact:
        COPYNUM RA, ANS
        BCLR  FLAGS, F_ERR
        LDA   MODE
        JEQI  MODE_EDIT, vs_edit
        RET
vs_edit:
        TSTF  TOKLEN
        JBS   STATUS, Z, vs_done
        CALL  evaluate
        JBC   INTMODE, 0, vs_done
        BSET  FLAGS, F_ERR
vs_done:
        RET

; BS removes the last token; after a result it only returns to the entry.
; Scratch: T0, T1, T4, CNT, CNT3.
key_bs:
        LDA   MODE
        JEQI  MODE_RESULT, kb_edit
        TSTF  TOKLEN
        JBS   STATUS, Z, redraw_all
        DECF  TOKLEN
        JMP   redraw_all
kb_edit:
        CLRF  MODE
        JMP   redraw_all

; = and Enter: the entry's value on the result line, the entry kept in the history.
; Scratch: all.
key_equals:
        TSTF  TOKLEN
        JBS   STATUS, Z, redraw_all
        LDA   MODE                     ; a new entry joins the history
        JEQI  MODE_EDIT, ke_keep
        JMP   ke_eval
ke_keep:
        CALL  history_save
ke_eval:
        CALL  evaluate
        JBS   FLAGS, F_ERR, ke_error
        JBS   INTMODE, 0, ke_qr
        CALL  show_ra
        JBS   FLAGS, F_ERR, ke_error
        COPYNUM ANS, RA
        JMP   ke_done
ke_qr:
        ; quotient in RA, remainder in RB
        COPYNUM BASE, RB
        MOVLF FMT, FMT_DST
        CALL  format_ra
        LDA   FMT_LEN
        STA   FMTLEN
        COPYNUM ANS, RA
        COPYNUM RA, BASE
        MOVLF FMT2, FMT_DST
        CALL  format_ra
        LDA   FMT_LEN
        STA   FMT2LEN
        BSET  FLAGS, F_QR
        ; the quotient fits cells 0-5 and the remainder cells 6-10, or the quotient goes to
        ; the entry line and the remainder fills the result line
        BCLR  FLAGS, F_QRLONG
        LDA   FMTLEN
        JGEI  7, ke_long
        LDA   FMT2LEN
        JLEI  5, ke_done
ke_long:
        BSET  FLAGS, F_QRLONG
ke_done:
        MOVLF MODE_RESULT, MODE
        JMP   redraw_all
ke_error:
        MOVLF MODE_ERROR, MODE
        JMP   redraw_all

; The result line shows RA (rounded to what it shows); F_ERR when it does not fit.
; Scratch: T0, T1, T2, T3, T5, CNT, CNT2.
show_ra:
        BCLR  FLAGS, F_QR
        BCLR  FLAGS, F_QRLONG
        MOVLF FMT, FMT_DST
        CALL  format_val
        LDA   FMT_LEN
        STA   FMTLEN
        RET

; ->M keeps the value the display shows: an entry being typed is evaluated first.
; Scratch: all.
key_store:
        LDA   MODE
        JEQI  MODE_EDIT, ks_eval
        JMP   ks_store
ks_eval:
        TSTF  TOKLEN
        JBS   STATUS, Z, ks_store
        CALL  key_equals
        LDA   MODE
        JEQI  MODE_ERROR, ks_done
ks_store:
        COPYNUM MEM, ANS
        BCLR  FLAGS, F_MEM
        COPYNUM RA, MEM
        CALL  ra_iszero
        JBS   STATUS, Z, redraw_all
        BSET  FLAGS, F_MEM
ks_done:
        JMP   redraw_all

; MRC puts the memory in place of the number being typed, unless the entry has no room
; for it: then the number typed stays.
; Scratch: all.
key_recall:
        CALL  begin_entry
        LDA   TOKLEN
        STA   RCLEN
        CALL  drop_number
        COPYNUM RA, MEM
        CALL  insert_ra
        JBC   FLAGS, F_ERR, redraw_all
        BCLR  FLAGS, F_ERR
        LDA   RCLEN
        STA   TOKLEN
        JMP   redraw_all

; On/Off: the display goes blank at once. For half a second the chip then sleeps and scans
; the keys itself: an On/Off pressed meanwhile switches the calculator back on, keeping the
; keys pressed after it; the other keys pressed meanwhile are let go, as while it is off.
; The keys that were waiting in the queue stay there, to be acted on once it is on again;
; an On/Off among them switches it back on at once (and is skipped when its turn comes).
; Then the chip stops until the power key pulls port A line 0 low again.
; Scratch: T0, T1, T2, T3, T4, CNT, CNT3.
power_off:
        MOVLF LCD_BLANK, LCDCTL
        BCLR  SYSCTL, 2                ; no interrupts: the sleeps scan the keys
        CLRF  T0CTL
        LDA   QHEAD                    ; T4: the end of the keys that were waiting
        STA   T4
        LDA   QTAIL
        CALL  queued_power
        JBS   STATUS, CY, po_skip
        MOVLF OFF_GRACE, CNT3
po_sleep:
        CALL  sleep_tick
        LDA   T4                       ; keys pressed since then: an On/Off switches on
        CALL  queued_power
        JBS   STATUS, CY, po_again
        LDA   T4                       ; the others are let go
        STA   QHEAD
        DJNZF CNT3, po_sleep
        CLRF  T1CTL                    ; off: no timers, no key scan
        CLRF  TMRIF
        MOVLF 0xFF, PORTA
        MOVLF 0x01, PAWAKE             ; wake on the power-key line
        BCLR  SYSCTL, 1                ; HALT means stop, not sleep
        HALT
        CLRF  PAWAKE                   ; switched on again
        CALL  keys_after_wake
        JMP   po_on
po_again:
        CALL  queue_cut                ; the keys up to that On/Off go
        JMP   po_on
po_skip:
        BSET  MODE2, M2_SKIPON
po_on:
        CALL  break_pending            ; keys let go may have asked for a break
        MOVLF LCD_ON, LCDCTL
        CALL  start_timer
        JMP   redraw_all

; A long calculation gives up at once when On/Off or Clear waits in the queue (M2_BREAK,
; tested in its loops): the return stack is dropped, the entry, its guard slots and the
; mode come back as they were before the key, the display is drawn again and the main loop
; goes on with the keys queued.
; Scratch: all.
calc_break:
        CLRF  SP                       ; the main loop's level
        BCLR  FRF, FR_EVAL
        BCLR  FRF, FR_RAW
        CALL  entry_restore
        CALL  redraw_all
        JMP   main_loop

        .include "entry.asm"
        .include "keypad.asm"
        .include "display.asm"
        .include "bcd.asm"
        .include "eval.asm"
        .include "fraction.asm"
        .include "fractionkeys.asm"
        .include "tables.asm"
        .include "factor.asm"
        .include "quiz.asm"
        .include "editing.asm"
        .include "guard.asm"
