; Editing the entry: the left and right arrows move a cursor over its tokens, up and down
; bring back earlier entries.
;
; CTAIL counts the tokens right of the cursor; 0 is the usual place after the last token.
; Otherwise the cursor sits on a token (never on a point, which has no cell of its own)
; and that token blinks. A key that types or removes acts on the entry left of the
; cursor: the tokens from the cursor on are set aside in bank 23 meanwhile, and the key
; may fill the entry only up to what leaves them room.

; Left: the cursor one token back; after a result, back to the entry first.
; Scratch: T0, T1, T4, CNT, CNT3.
key_left:
        CALL  edit_again
kl_move:
        LDA   CTAIL
        JEQ   TOKLEN, redraw_all       ; on the first token already
        INCF  CTAIL
        CALL  cursor_token
        JEQI  TK_POINT, kl_move
        JMP   redraw_all

; Right: the cursor one token on, up to the end of the entry.
; Scratch: T0, T1, T4, CNT, CNT3.
key_right:
        CALL  edit_again
kr_move:
        TSTF  CTAIL
        JBS   STATUS, Z, redraw_all
        DECF  CTAIL
        JBS   STATUS, Z, redraw_all
        CALL  cursor_token
        JEQI  TK_POINT, kr_move
        JMP   redraw_all

; After a result the entry that gave it can be edited again, as with BS.
; Scratch: none.
edit_again:
        LDA   MODE
        JEQI  MODE_RESULT, ea_edit
        RET
ea_edit:
        CLRF  MODE
        RET

; A := the token under the cursor.
; Scratch: none.
cursor_token:
        LDA   CTAIL
        SUBA  TOKLEN
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   IND0
        RET

; The key in KEY types or removes left of the cursor.
; Scratch: all.
edit_before_cursor:
        LDA   CTAIL                    ; set the tokens from the cursor on aside
        STA   ASIDE
        STA   CNT
        LDI   EDBANK
        STA   BANK1
        LDA   ASIDE
        ADDI  TAIL - 1
        STA   PTR1
        CLRF  BANK2
        LDA   TOKLEN
        ADDI  TOK - 1
        STA   PTR2
        CALL  copy_n
        CALL  guard_aside
        LDA   ASIDE
        SUBF  TOKLEN
        SUBI  TOKMAX
        STA   TOKLIM
        CLRF  CTAIL
        CALL  key_dispatch
        CALL  guard_back
        CLRF  BANK1                    ; and back after what the key left
        LDA   TOKLEN
        ADDA  ASIDE
        ADDI  TOK - 1
        STA   PTR1
        LDI   EDBANK
        STA   BANK2
        LDA   ASIDE
        ADDI  TAIL - 1
        STA   PTR2
        LDA   ASIDE
        STA   CNT
        CALL  copy_n
        LDA   ASIDE
        ADDF  TOKLEN
        STA   CTAIL
        MOVLF TOKMAX, TOKLIM
        JMP   redraw_all

; Before the entry line is drawn with the cursor inside it: CCELL := the cursor's cell.
; When the tokens from the cursor on do not fit the line, the line starts with the
; cursor's token instead (RL_PTR and RL_LEN: the 11 cells from it), the left arrow tells
; of the tokens before it and the right arrow of those after.
; Scratch: CNT.
cursor_window:
        MOVLF 11, CCELL
        LDA   TOKLEN                   ; walking back from the entry's end
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   CTAIL
        STA   CNT
cw_loop:
        CALL  token_before
        JEQI  TK_POINT, cw_next
        DECF  CCELL
cw_next:
        DJNZF CNT, cw_loop
        JBS   CCELL, 7, cw_start
        RET
cw_start:
        CLRF  CCELL
        LDA   PTR0                     ; PTR0: the cursor's token
        STA   RL_PTR
        JEQI  TOK, cw_first
        BSET  FLAGS, F_LARROW
cw_first:
        CLRF  RL_LEN
        CLRF  CNT                      ; CNT: cells taken
cw_fill:
        LDA   IND0
        JEQI  TK_POINT, cw_take
        LDA   CNT
        JEQI  11, cw_done
        INCF  CNT
cw_take:
        INCF  RL_LEN
        INCF  PTR0
        JMP   cw_fill
cw_done:
        BSET  MODE2, M2_RARROW
        RET

; ---------------------------------------------------------------- a key given up
; Keeps the entry, its guard slots and the mode before a key acts on the whole entry, so
; that a calculation given up (calc_break) leaves them as they were (KEPTLEN: the entry's
; length + 1; the main loop sets it back to 0 once the key is done).
; Scratch: CNT.
entry_keep:
        LDI   KEPTGUARD
        CALL  guard_history
        CALL  copy_n
        LDB0  EDBANK
        LDA   MODE
        STA   KEPTMODE
        INCA  TOKLEN
        STA   KEPTLEN
        PTR1AT EDBANK, TAIL + TOKMAX - 1
        PTR2AT 0, TOK + TOKMAX - 1
        MOVLF TOKMAX, CNT
        JMP   copy_n

; What entry_keep kept comes back, if it kept anything.
; Scratch: CNT.
entry_restore:
        LDB0  EDBANK
        TSTF  KEPTLEN
        JBS   STATUS, Z, er_done
        DECA  KEPTLEN
        STA   TOKLEN
        CLRF  KEPTLEN
        LDA   KEPTMODE
        STA   MODE
        PTR1AT 0, TOK + TOKMAX - 1
        PTR2AT EDBANK, TAIL + TOKMAX - 1
        MOVLF TOKMAX, CNT
        CALL  copy_n
        LDI   KEPTGUARD
        CALL  guard_history
        LDA   BANK1
        XCH   BANK2
        STA   BANK1
        JMP   copy_n
er_done:
        RET

; ---------------------------------------------------------------- history
; Keeps the entry being evaluated as the newest of the last eight.
; Scratch: T4, T5, CNT.
history_save:
        CLRF  HPOS
        LDB0  EDBANK
        LDA   HNEXT
        CALL  history_slot
        LDA   T4                       ; the tokens
        STA   BANK1
        LDA   TOKLEN
        ADDA  T5
        ADDI  -1
        STA   PTR1
        CLRF  BANK2
        LDA   TOKLEN
        ADDI  TOK - 1
        STA   PTR2
        LDA   TOKLEN
        STA   CNT
        CALL  copy_n
        CALL  history_length           ; and their count
        LDA   TOKLEN
        STA   IND0
        LDB0  EDBANK                   ; and the guard slots
        LDA   HNEXT
        CALL  guard_history
        CALL  copy_n
        LDB0  EDBANK
        LDA   HNEXT
        ADDI  1
        ANDI  HISTMAX - 1
        STA   HNEXT
        LDA   HCOUNT
        JEQI  HISTMAX, hsv_done
        INCF  HCOUNT
hsv_done:
        LDB0  0
        RET

; Up: the entry before the one recalled (or the last one).
; Scratch: T0, T1, T4, T5, CNT, CNT3.
key_up:
        LDB0  EDBANK
        LDA   HPOS
        JEQ   HCOUNT, redraw_all       ; none older
        INCF  HPOS
        JMP   ku_load

; Down: the entry after the one recalled; past the last one, an empty entry.
; Scratch: T0, T1, T4, T5, CNT, CNT3.
key_down:
        TSTF  HPOS
        JBS   STATUS, Z, redraw_all
        DECF  HPOS
        JBC   STATUS, Z, ku_load
        CLRF  TOKLEN
        CLRF  MODE
        CALL  guard_clear
        JMP   redraw_all
ku_load:
        LDB0  EDBANK                   ; slot HNEXT - HPOS, its guard slots first
        LDA   HPOS
        SUBA  HNEXT
        ANDI  HISTMAX - 1
        STA   T4
        CALL  guard_history
        LDA   BANK1
        XCH   BANK2
        STA   BANK1
        CALL  copy_n
        LDA   T4
        CALL  history_slot
        CALL  history_length
        LDA   IND0
        JLEI  TOKMAX, ku_copy
        LDI   0
ku_copy:
        STA   TOKLEN
        CLRF  MODE
        TSTF  TOKLEN
        JBS   STATUS, Z, redraw_all
        CLRF  BANK1
        LDA   TOKLEN
        ADDI  TOK - 1
        STA   PTR1
        LDA   T4
        STA   BANK2
        LDA   TOKLEN
        ADDA  T5
        ADDI  -1
        STA   PTR2
        LDA   TOKLEN
        STA   CNT
        CALL  copy_n
        JMP   redraw_all

; Slot A (0-7) of the history: T4 := its bank, T5 := its first token's address.
; Scratch: T4, T5.
history_slot:
        STA   T4
        LDI   0x80
        JBC   T4, 0, hs_base
        LDI   0xC0
hs_base:
        STA   T5
        BCLR  STATUS, CY
        RRCF  T4
        LDI   HISTBANK
        ADDF  T4
        RET

; IND0 := the length byte of the slot at T4:T5, after its tokens.
; Scratch: none.
history_length:
        LDA   T5
        ADDI  TOKMAX
        STA   PTR0
        LDA   T4
        STA   BANK0
        RET
