; The fraction keys: n/d, F2D, D2F, <>, F2Abc and Simp.

; n/d: a fraction bar after the digits of a whole number; a second one makes the first
; part the whole part of a mixed number ("1|3|4" is 1 3/4).
; Scratch: T0, T1, T2, T4, CNT, CNT3.
key_frac:
        LDA   MODE
        JEQI  MODE_EDIT, kfr_edit
        JMP   redraw_all
kfr_edit:
        CALL  number_stats
        TSTF  DCOUNT
        JBS   STATUS, Z, redraw_all
        JBS   PTFLAG, 0, redraw_all
        CLRF  T2                       ; T2: bars of this number so far
        LDA   TOKLEN
        ADDI  TOK
        STA   PTR0
        LDB0  0
kfr_back:
        CALL  token_before
        JEQI  TK_FRAC, kfr_bar
        JLEI  9, kfr_back
        JMP   kfr_check                ; not a digit, or the entry's start
kfr_bar:
        INCF  T2
        JMP   kfr_back
kfr_check:
        LDA   T2
        JGEI  2, redraw_all
        LDI   TK_FRAC
        CALL  append_token
        JMP   redraw_all

; F2D: the value shown as a decimal.
; Scratch: all.
key_f2d:
        CALL  value_shown
        JBS   FLAGS, F_ERR, ke_error
        JMP   ke_show

; <>: a fraction becomes a decimal, a decimal a fraction.
; Scratch: all.
key_swap:
        CALL  value_exact
        JBS   FLAGS, F_ERR, ke_error
        CALL  den_is_one
        JBS   STATUS, Z, kd_convert
        CALL  to_decimal
        JMP   ke_show

; D2F: the value shown as a fraction.
; Scratch: all.
key_d2f:
        CALL  value_exact
        JBS   FLAGS, F_ERR, ke_error
        CALL  den_is_one
        JBC   STATUS, Z, ke_show
kd_convert:
        COPYNUM BASE, RA               ; the decimal stays when no fraction shows as it does
        CALL  d2f
        JBC   FLAGS, F_ERR, ke_show
        BCLR  FLAGS, F_ERR
        COPYNUM RA, BASE
        JMP   ke_show

; F2Abc: fractions shown as mixed numbers or improper fractions, in turn.
; Scratch: all.
key_f2abc:
        BTGL  FRF, FR_IMP
        CALL  value_exact
        JBS   FLAGS, F_ERR, ke_error
        JMP   ke_show

; Simp: one step of simplification: numerator and denominator divided by the smallest
; prime factor they share. A fraction typed stays as typed until then; results of
; calculations are already in lowest terms.
; Scratch: all.
key_simp:
        BSET  FRF, FR_RAW
        CALL  value_exact
        BCLR  FRF, FR_RAW
        JBS   FLAGS, F_ERR, ke_error
        CALL  den_is_one
        JBS   STATUS, Z, ke_show
        COPYX QBANK, QN, NUMBANK, RA
        COPYX QBANK, QDN, DENBANK, RA
        CALL  ra_gcd
        COPYX NUMBANK, RA, QBANK, QG
        CALL  ra_to_bin
        LDB0  FACBANK
        LDA   FN + 1
        ORA   FN + 2
        ORA   FN + 3
        ORA   FN + 4
        JBC   STATUS, Z, ksi_factor
        LDA   FN
        JEQI  1, ksi_show              ; nothing in common
ksi_factor:
        BSET  FSIMP, 0
        CALL  factorise
        CALL  bin_to_ra
        COPYX QBANK, QG, NUMBANK, RA
        CALL  ksi_show_value
        CALL  ra_divide_by
        JMP   ke_show
ksi_show:
        CALL  ksi_show_value
        JMP   ke_show
; RA := QN over QDN, the fraction Simp started from.
; Scratch: CNT.
ksi_show_value:
        COPYX NUMBANK, RA, QBANK, QN
        COPYX DENBANK, RA, QBANK, QDN
        RET

; RA := the fraction closest to the decimal RA that shows as RA does (continued fraction
; convergents, whose numerator and denominator fit in 10 digits). F_ERR when none does.
; Scratch: T0, T1, T2, T3, T5, CNT, CNT2, CNT3.
d2f:
        LDB0  NUMBANK
        LDA   RA + NSIGN
        CLRF  RA + NSIGN
        LDB0  QBANK
        STA   QSIGN
        MOVLF FMT2, FMT_DST            ; the target: |RA| as shown
        CALL  format_ra
        JBS   FLAGS, F_ERR, d2_ret
        LDB0  QBANK
        LDA   FMT_LEN
        STA   QLEN
        MOVLF 30, QSTART               ; at most 30 steps
        COPYX QBANK, QA, NUMBANK, RA   ; x
        PTR1AT QBANK, QB + 15          ; h1 := 1, h2 := 0, k1 := 0, k2 := 1
        CALL  clear16
        PTR1AT QBANK, QC + 15
        CALL  clear16
        PTR1AT QBANK, QD + 15
        CALL  clear16
        PTR1AT QBANK, QG + 15
        CALL  clear16
        LDB0  QBANK
        MOVLF 1, QB + 4
        MOVLF 1, QG + 4
d2_step:
        JBS   MODE2, M2_BREAK, calc_break
        COPYX NUMBANK, RA, QBANK, QA   ; a := whole part of x
        PTR1AT NUMBANK, RA + 14
        MOVLF 10, CNT
        REP   CNT
        CLRF  IND1
        COPYX QBANK, QN, NUMBANK, RA
        COPYX NUMBANK, RB, QBANK, QB   ; h := a h1 + h2
        CALL  n_mul
        COPYX NUMBANK, RB, QBANK, QC
        CALL  n_add
        JBS   FLAGS, F_ERR, d2_ret
        COPYX QBANK, QC, QBANK, QB
        COPYX QBANK, QB, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QN   ; k := a k1 + k2
        COPYX NUMBANK, RB, QBANK, QD
        CALL  n_mul
        COPYX NUMBANK, RB, QBANK, QG
        CALL  n_add
        JBS   FLAGS, F_ERR, d2_ret
        COPYX QBANK, QG, QBANK, QD
        COPYX QBANK, QD, NUMBANK, RA
        COPYX NUMBANK, RB, NUMBANK, RA ; does h / k show as the target?
        COPYX NUMBANK, RA, QBANK, QB
        CALL  n_div
        MOVLF INS, FMT_DST             ; (the result line's tokens stay as they are)
        CALL  format_ra
        LDB0  QBANK
        LDA   FMT_LEN
        JEQ   QLEN, d2_compare
d2_next:
        LDB0  QBANK                    ; x := 1 / (x - a)
        DECF  QSTART
        JBS   STATUS, Z, n_overflow
        COPYX NUMBANK, RB, QBANK, QA
        PTR1AT NUMBANK, RB + 4
        MOVLF 5, CNT
        REP   CNT
        CLRF  IND1
        CALL  rb_iszero
        JBS   STATUS, Z, n_overflow
        CALL  ra_one
        CALL  n_div
        JBS   FLAGS, F_ERR, d2_ret
        COPYX QBANK, QA, NUMBANK, RA
        JMP   d2_step
d2_compare:
        STA   CNT
        LDB0  0
        MOVLF INS, T2
d2_token:
        LDA   T2
        STA   PTR0
        LDA   IND0
        STA   T3
        LDA   T2
        ADDI  FMT2 - INS
        STA   PTR0
        LDA   IND0
        JEQ   T3, d2_same
        JMP   d2_next
d2_same:
        INCF  T2
        DJNZF CNT, d2_token
        COPYX NUMBANK, RA, QBANK, QB   ; found: h over k, with the sign
        COPYX DENBANK, RA, QBANK, QD
        LDB0  QBANK
        LDA   QSIGN
        LDB0  NUMBANK
        STA   RA + NSIGN
        JMP   n_fixsign
d2_ret:
        RET
