; Evaluation of the entry and formatting of results.
;
; The entry is read left to right with the usual priorities: ^ binds tightest, then
; x and /, then + and -; INT/ splits the whole entry into dividend and divisor.

; A := token at EPOS, TK_END past the end.
; Scratch: none.
peek:
        LDA   EPOS
        JEQ   TOKLEN, pe_end
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   IND0
        RET
pe_end:
        LDI   TK_END
        RET

; Evaluates the entry: RA := result, or RA := quotient and RB := remainder when
; INTMODE is set. F_ERR on a syntax error, an overflow or a division by zero. An entry
; with a fraction bar is evaluated in fractions first (the result in lowest terms unless
; FR_RAW), and in decimals when that fails.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
evaluate:
        BCLR  FRF, FR_EVAL
        LDA   TOKLEN
        STA   CNT
        JBS   STATUS, Z, ev_decimal
        MOVLF TOK, PTR0
        LDB0  0
ev_scan:
        LDA   IND0
        JEQI  TK_FRAC, ev_exact
        INCF  PTR0
        DJNZF CNT, ev_scan
        JMP   ev_decimal
ev_exact:
        BSET  FRF, FR_EVAL
        CALL  eval_entry
        BCLR  FRF, FR_EVAL
        JBS   FLAGS, F_ERR, ev_decimal
        JBS   FRF, FR_RAW, ev_done
        JMP   q_reduce
ev_decimal:
        CALL  eval_entry
        JMP   ra_den1

; RA := the value of the whole entry (quotient and remainder with INT/), as the tokens
; give it; F_ERR on an error.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
eval_entry:
        CLRF  EPOS
        CLRF  INTMODE
        CLRF  DEPTH
        BCLR  FLAGS, F_ERR
        CALL  expr
        JBS   FLAGS, F_ERR, ev_done
        CALL  peek
        JEQI  TK_END, ev_done
        JEQI  TK_INTDIV, ev_intdiv
        JMP   ev_syntax                ; a ")" without its "("
ev_intdiv:
        JBS   FRF, FR_EVAL, ev_syntax   ; not in fractions
        BSET  INTMODE, 0
        COPYNUM LEFT, RA
        INCF  EPOS
        CALL  expr
        JBS   FLAGS, F_ERR, ev_done
        CALL  peek
        JEQI  TK_END, ev_int
        JMP   ev_syntax                ; only one INT/
ev_int:
        COPYNUM RB, RA
        COPYNUM RA, LEFT
        JMP   n_intdiv
ev_done:
        RET
ev_syntax:
        BSET  FLAGS, F_ERR
        RET

; RA := the sum of terms from EPOS up to the first token that continues none of them
; (the end, ")" or INT/). SUM, SUMOP (0 before the first term), PROD and MULOP are this
; level's; a bracket saves them in a frame.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
expr:
        CLEARNUM SUM
        CLRF  SUMOP
ex_term:
        CALL  parse_factor
        JBS   FLAGS, F_ERR, ex_ret
        ; a percentage standing as a term after + or - is taken of the sum so far
        JBC   PCTF, 0, ex_first
        TSTF  SUMOP
        JBS   STATUS, Z, ex_first
        COPYNUM RB, SUM
        CALL  n_mul
ex_first:
        COPYNUM PROD, RA
ex_tloop:
        JBS   MODE2, M2_BREAK, calc_break
        JBS   FLAGS, F_ERR, ex_ret
        CALL  peek
        STA   MULOP
        JEQI  TK_TIMES, ex_mul
        JEQI  TK_DIV, ex_mul
        ; a value right after a value multiplies: 2(3+4), 2PI, (1+1)(2)
        JEQI  TK_LPAR, ex_implicit
        JEQI  TK_PI, ex_implicit
        JEQI  TK_ROOT, ex_implicit
        JEQI  TK_POINT, ex_implicit
        JLEI  9, ex_implicit
        ; the term is complete: SUM := SUM + or - PROD
        COPYNUM RA, PROD
        TSTF  SUMOP
        JBS   STATUS, Z, ex_sum        ; the first term is the sum so far
        COPYNUM RB, PROD
        COPYNUM RA, SUM
        LDA   SUMOP
        JEQI  TK_MINUS, ex_sub
        JMP   ex_add
ex_sub:
        LDB0  NUMBANK
        BTGL  RB + NSIGN, 0
ex_add:
        CALL  v_add
ex_sum:
        COPYNUM SUM, RA
        JBS   FLAGS, F_ERR, ex_ret
        LDA   MULOP
        JEQI  TK_PLUS, ex_sumop
        JEQI  TK_MINUS, ex_sumop
ex_ret:
        RET
ex_sumop:
        STA   SUMOP
        INCF  EPOS
        JMP   ex_term
ex_implicit:
        MOVLF TK_TIMES, MULOP
        JMP   ex_factor
ex_mul:
        INCF  EPOS
ex_factor:
        CALL  parse_factor
        COPYNUM RB, RA
        COPYNUM RA, PROD
        LDA   MULOP
        JEQI  TK_TIMES, ex_times
        CALL  v_div
        JMP   ex_product
ex_times:
        CALL  v_mul
ex_product:
        COPYNUM PROD, RA
        JMP   ex_tloop

; RA := a value raised by any ^ that follows; a % after it divides it by 100 and sets
; PCTF bit 0.
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
parse_factor:
        CALL  parse_primary
pf_loop:
        CLRF  PCTF
        JBS   FLAGS, F_ERR, pf_done
        CALL  peek
        JEQI  TK_POW, pf_power
        JEQI  TK_PCT, pf_percent
pf_done:
        RET
pf_power:
        INCF  EPOS
        COPYNUM BASE, RA
        CALL  parse_primary
        JBS   FLAGS, F_ERR, pf_done
        CALL  n_power
        JMP   pf_loop
pf_percent:
        JBS   FRF, FR_EVAL, ev_syntax   ; not in fractions
        INCF  EPOS
        CALL  ra_div100
        BSET  PCTF, 0
        RET

; RA := any (-) signs, then a number, PI, the root of a value or a bracket (closed by
; ")" or by the end of the entry).
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
parse_primary:
        CLRF  NEGF
pp_sign:
        CALL  guard_match              ; a value typed by a key, with all its digits
        JBS   STATUS, CY, pp_signed
        CALL  peek
        JEQI  TK_NEG, pp_neg
        JEQI  TK_LPAR, pp_bracket
        JEQI  TK_PI, pp_pi
        JEQI  TK_ROOT, pp_root
        JEQI  TK_POINT, pp_number
        JLEI  9, pp_number
        JMP   ev_syntax                ; an operator where a value should be
pp_neg:
        BTGL  NEGF, 0
        INCF  EPOS
        JMP   pp_sign
pp_number:
        CALL  parse_value
        JMP   pp_signed
pp_pi:
        JBS   FRF, FR_EVAL, ev_syntax   ; not in fractions
        INCF  EPOS
        CALL  ra_pi
        JMP   pp_signed
pp_root:
        JBS   FRF, FR_EVAL, ev_syntax   ; not in fractions
        INCF  EPOS
        CALL  push_frame
        JBS   FLAGS, F_ERR, pp_done
        CALL  parse_primary
        CALL  pop_frame
        JBS   FLAGS, F_ERR, pp_done
        CALL  n_sqrt
        JMP   pp_signed
pp_bracket:
        INCF  EPOS
        CALL  push_frame
        JBS   FLAGS, F_ERR, pp_done
        CALL  expr
        CALL  pop_frame
        JBS   FLAGS, F_ERR, pp_done
        CALL  peek
        JEQI  TK_END, pp_signed
        JEQI  TK_RPAR, pp_close
        JMP   ev_syntax
pp_close:
        INCF  EPOS
pp_signed:
        JBC   NEGF, 0, pp_done
        LDB0  NUMBANK
        BTGL  RA + NSIGN, 0
        JMP   n_fixsign
pp_done:
        RET

; Saves this level's evaluation state (SUM, PROD, BASE, the pending operators and the
; sign) in the frame of the next depth: bank FRAMEBANK + depth. F_ERR beyond MAXDEPTH.
; Scratch: CNT.
push_frame:
        INCF  DEPTH
        LDA   DEPTH
        JGEI  MAXDEPTH + 1, ev_syntax
        LDI   BASE + 15                ; SUM, PROD and BASE follow each other
        CALL  frame_ptr1
        PTR2AT NUMBANK, BASE + 15
        MOVLF 48, CNT
        CALL  copy_n
        LDA   DEPTH                    ; their denominators
        ADDI  DENBANK
        STA   BANK1
        MOVLF BASE + 15, PTR1
        PTR2AT DENBANK, BASE + 15
        MOVLF 48, CNT
        CALL  copy_n
        LDI   FR_OPS + 2
        CALL  frame_ptr1
        LDA   NEGF
        STA   IND1
        LDA   MULOP
        STA   IND1
        LDA   SUMOP
        STA   IND1
        RET

; Restores the state push_frame saved, RA and F_ERR untouched.
; Scratch: CNT.
pop_frame:
        PTR1AT NUMBANK, BASE + 15
        LDI   BASE + 15
        CALL  frame_ptr2
        MOVLF 48, CNT
        CALL  copy_n
        PTR1AT DENBANK, BASE + 15      ; their denominators
        LDA   DEPTH
        ADDI  DENBANK
        STA   BANK2
        MOVLF BASE + 15, PTR2
        MOVLF 48, CNT
        CALL  copy_n
        LDI   FR_OPS + 2
        CALL  frame_ptr2
        LDA   IND2
        STA   NEGF
        LDA   IND2
        STA   MULOP
        LDA   IND2
        STA   SUMOP
        DECF  DEPTH
        RET

; IND1 reaches byte A of the frame of the current depth.
; Scratch: none.
frame_ptr1:
        STA   PTR1
        LDA   DEPTH
        ADDI  FRAMEBANK
        STA   BANK1
        RET
; IND2 reaches byte A of the frame of the current depth.
; Scratch: none.
frame_ptr2:
        STA   PTR2
        LDA   DEPTH
        ADDI  FRAMEBANK
        STA   BANK2
        RET

; RA := the number at EPOS: digits with at most one point.
; Scratch: T0, CNT, CNT2.
parse_number:
        CLEARNUM RA
        CLRF  FI
        CLRF  PTFLAG
pn_loop:
        CALL  peek
        JEQI  TK_POINT, pn_point
        JGEI  10, pn_end
        STA   T0                       ; shift the digit in at the right
        JBC   PTFLAG, 0, pn_shift
        LDA   FI
        JGEI  20, pn_next              ; beyond 20 decimals: dropped
        INCF  FI
pn_shift:
        PTR1AT NUMBANK, RA + 14
        MOVLF 15, CNT
        LDA   T0
        REP   CNT
        RLD   IND1
pn_next:
        INCF  EPOS
        JMP   pn_loop
pn_point:
        JBS   PTFLAG, 0, ev_syntax
        BSET  PTFLAG, 0
        INCF  EPOS
        JMP   pn_loop
pn_end:
        LDA   FI                       ; scale: 20 - decimals more shifts
        SUBI  20
        STA   CNT2
        JBS   STATUS, Z, pn_done
pn_scale:
        PTR1AT NUMBANK, RA + 14
        MOVLF 15, CNT
        LDI   0
        REP   CNT
        RLD   IND1
        DJNZF CNT2, pn_scale
pn_done:
        RET

; Writes the tokens of RA rounded to what the result line can show (10 significant digits,
; at most 11 digits on the line) to bank 0 at FMT_DST (FMT_LEN of them); RA keeps all its
; digits, UNPK those shown. FR_CUT when digits of RA are left out, F_ERR when rounding
; reaches 10^10.
; Scratch: T0, T1, T2, T3, CNT.
format_ra:
        BCLR  FRF, FR_CUT
        PTR2AT NUMBANK, RA + 14
        CALL  unpack
        CALL  first_digit              ; T1 := index of the first non-zero digit
        LDA   T1
        JEQI  30, fr_zero
        ADDI  9                        ; last digit kept: T2 := T1 + 9 ...
        STA   T2
        CALL  last_decimal             ; ... but not beyond the last decimal shown
        JGE   T2, fr_last
        STA   T2
fr_last:
        LDB0  UNPKBANK
        LDA   T2
        ADDI  UNPK + 1
        STA   PTR0
        LDA   IND0                     ; first digit dropped
        JLEI  4, fr_trunc
        LDA   T2                       ; round up: carry through the kept digits
        STA   T3
fr_carry:
        LDA   T3
        ADDI  UNPK
        STA   PTR0
        INCF  IND0
        LDA   IND0
        JLEI  9, fr_trunc
        CLRF  IND0
        LDA   T3
        JEQI  0, fr_overflow
        DECF  T3
        JMP   fr_carry
fr_trunc:
        LDA   T2                       ; clear the digits after the last one kept
        ADDI  UNPK + 1
        STA   PTR0
        LDA   T2
        SUBI  29
        STA   CNT
        JBS   STATUS, Z, fr_shown
        CLRF  T3                       ; T3: those digits together
fr_clear:
        LDA   IND0
        ORF   T3
        CLRF  IND0
        INCF  PTR0
        DJNZF CNT, fr_clear
        TSTF  T3
        JBS   STATUS, Z, fr_shown
        BSET  FRF, FR_CUT
fr_shown:
        BCLR  FRF, FR_NEG              ; the sign shown: none on a value rounded to zero
        CALL  first_digit
        LDA   T1
        JEQI  30, fr_fixed
        LDB0  NUMBANK
        JBC   RA + NSIGN, 0, fr_fixed
        BSET  FRF, FR_NEG
fr_fixed:
        JBC   FIXD, 7, fr_float
        LDA   T1                       ; Fixe: the decimals set, within 10 digits
        ADDI  9
        STA   T2
        CALL  last_decimal
        JGE   T2, fr_fixfirst
        STA   T2
fr_fixfirst:
        LDA   T1
        JLEI  9, fr_count
        MOVLF 9, T1
        JMP   fr_count
fr_float:
        LDA   T1                       ; first digit shown: the units at the latest
        JLEI  9, fr_first
        MOVLF 9, T1
fr_first:
        MOVLF 29, T2                   ; last digit shown: last non-zero decimal
        LDB0  UNPKBANK
fr_lastnz:
        LDA   T2
        JEQI  9, fr_count
        ADDI  UNPK
        STA   PTR0
        LDA   IND0
        JBC   STATUS, Z, fr_count
        DECF  T2
        JMP   fr_lastnz
fr_count:
        ; tokens: digits T1..T2, a point when T2 > 9, (-) when negative
        LDA   T1
        SUBA  T2                       ; T2 - T1
        ADDI  1
        STA   FMT_LEN
        LDA   T2
        JLEI  9, fr_sign
        INCF  FMT_LEN
fr_sign:
        JBC   FRF, FR_NEG, fr_write
        INCF  FMT_LEN
fr_write:
        ; written from the last token back, PTR1 stepping down
        MOVLF 0, BANK1
        LDA   FMT_DST
        ADDA  FMT_LEN
        ADDI  -1
        STA   PTR1
        MOVLF UNPK, T3
        LDA   T2
        ADDA  T3
        STA   PTR0                     ; PTR0: digit T2
        LDB0  UNPKBANK
fr_digit:
        LDA   IND0
        STA   IND1
        LDA   T2
        JEQI  10, fr_point
fr_point_done:
        LDA   T2
        JEQ   T1, fr_neg
        DECF  T2
        DECF  PTR0
        JMP   fr_digit
fr_point:
        LDI   TK_POINT
        STA   IND1
        JMP   fr_point_done
fr_neg:
        JBC   FRF, FR_NEG, fr_done
        LDI   TK_NEG
        STA   IND1
fr_done:
        RET
fr_zero:
        JBS   FIXD, 7, fr_shown        ; Fixe shows its decimals on 0 too
        LDB0  0
        LDA   FMT_DST
        STA   PTR0
        CLRF  IND0                     ; "0"
        MOVLF 1, FMT_LEN
        RET
fr_overflow:
        BSET  FLAGS, F_ERR
        RET

; RA := the value format_ra has just shown: the digits it rounded to, as a decimal, no
; sign on 0.
; Scratch: T0, CNT.
ra_as_shown:
        PTR1AT NUMBANK, RA + 14
        CALL  pack
        JMP   n_fixsign

; A := index in UNPK of the last decimal shown: the 10th, or the last one Fixe sets.
; Scratch: none.
last_decimal:
        LDI   19
        JBC   FIXD, 7, ld_done
        LDA   FIXD
        ANDI  0x0F
        ADDI  9
ld_done:
        RET

; T1 := index of the first non-zero digit of UNPK, 30 when all are zero.
; Scratch: T1.
first_digit:
        CLRF  T1
        LDB0  UNPKBANK
        MOVLF UNPK, PTR0
fd_loop:
        LDA   IND0
        JBC   STATUS, Z, fd_done
        INCF  PTR0
        INCF  T1
        LDA   T1
        JEQI  30, fd_done
        JMP   fd_loop
fd_done:
        RET
