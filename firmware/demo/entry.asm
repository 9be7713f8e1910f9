; Entry buffer: the tokens typed on the entry line (bank 0, TOK).

; After a result, the next key starts a new entry.
; Scratch: none.
begin_entry:
        LDA   MODE
        JEQI  MODE_RESULT, be_new
        RET
be_new:
        CLRF  TOKLEN
        CLRF  MODE
        JMP   guard_clear

; A := last token of the entry, TK_END when it is empty.
; Scratch: none.
last_token:
        LDA   TOKLEN
        JEQI  0, lt_none
        ADDI  TOK - 1
        STA   PTR0
        LDB0  0
        LDA   IND0
        RET
lt_none:
        LDI   TK_END
        RET

; Appends token A unless the entry is full (TOKLIM tokens).
; Scratch: T0.
append_token:
        STA   T0
        LDA   TOKLEN
        JGE   TOKLIM, at_full
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   T0
        STA   IND0
        INCF  TOKLEN
at_full:
        RET

; Removes the number at the end of the entry (digits, point, fraction bars and sign).
; Scratch: none.
drop_number:
        CALL  last_token
        JEQI  TK_POINT, dn_drop
        JEQI  TK_NEG, dn_drop
        JEQI  TK_FRAC, dn_drop
        JGEI  10, dn_done
dn_drop:
        DECF  TOKLEN
        JMP   drop_number
dn_done:
        RET

; Looks at the number at the end of the entry:
;   DCOUNT digits, SIGCNT digits from the first non-zero one on,
;   PTFLAG bit 0 when it has a point, FI digits after the point, bit 1 when it follows a
;   fraction bar.
; Scratch: none.
number_stats:
        CLRF  DCOUNT
        CLRF  SIGCNT
        CLRF  PTFLAG
        CLRF  FI
        LDA   TOKLEN                   ; walking back from the entry's end
        ADDI  TOK
        STA   PTR0
        LDB0  0
ns_loop:
        CALL  token_before
        JLEI  9, ns_digit
        JEQI  TK_POINT, ns_point
        JEQI  TK_FRAC, ns_bar
        RET                            ; an operator, or the entry's start
ns_digit:
        INCF  DCOUNT
        ANDI  0xFF                     ; Z when the digit is 0
        JBS   STATUS, Z, ns_loop
        LDA   DCOUNT
        STA   SIGCNT
        JMP   ns_loop
ns_point:
        BSET  PTFLAG, 0
        LDA   DCOUNT
        STA   FI
        JMP   ns_loop
ns_bar:
        BSET  PTFLAG, 1
        RET

; A := the entry's token before PTR0, PTR0 moved back onto it; TK_END when PTR0 is at the
; entry's start. BANK0 = 0. Walks back over the entry from PTR0 = TOK + TOKLEN on.
; Scratch: none.
token_before:
        LDA   PTR0
        JEQI  TOK, tb_start
        DECF  PTR0
        LDA   IND0
        RET
tb_start:
        LDI   TK_END
        RET

; Types number RA into the entry (as the result line would show it, a fraction too), whole
; or not at all: F_ERR when the entry has no room left for it. A guard slot keeps the
; digits left out.
; Scratch: T0, T1, T2, T3, T5, CNT, CNT2.
insert_ra:
        MOVLF INS, FMT_DST
        CALL  format_val
        BCLR  FLAGS, F_ERR             ; a stored value always fits the line
        LDA   TOKLEN
        ADDA  FMT_LEN
        JLE   TOKLIM, ir_room
        BSET  FLAGS, F_ERR
        RET
ir_room:
        JBC   FRF, FR_CUT, ir_typed
        CALL  guard_keep
ir_typed:
        LDA   FMT_LEN
        STA   SRCLEN
        MOVLF INS, T2                  ; T2: next token to copy
ir_loop:
        TSTF  SRCLEN
        JBS   STATUS, Z, ir_done
        LDA   T2
        STA   PTR0
        LDB0  0
        LDA   IND0
        CALL  append_token
        INCF  T2
        DECF  SRCLEN
        JMP   ir_loop
ir_done:
        RET

; Types the whole number RA into the entry without the decimals Fixe would add.
; Scratch: T0, T1, T2, T3, T5, CNT, CNT2.
insert_whole:
        LDA   FIXD
        STA   T5
        CLRF  FIXD
        CALL  insert_ra
        LDA   T5
        STA   FIXD
        RET
