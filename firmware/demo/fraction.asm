; Fractions.
;
; Every number of bank 1 has a denominator at the same address of bank DENBANK; it is 1
; for a decimal value. An entry with a fraction bar is evaluated exactly: each value is a
; whole numerator over a whole denominator, every operation gives lowest terms. Should
; that fail (root, PI, %, INT/, a decimal with more than 9 decimals, a numerator or
; denominator beyond 10 digits), the entry is evaluated again in decimals, "a|b|c" being
; a + b / c.

; ---------------------------------------------------------------- numbers with denominators
; Number at IND1 := number at IND2 (bank 1 addresses, pointers at the last byte), and the
; same for their denominators.
; Scratch: CNT.
copy_num:
        CALL  copy16
        LDI   16
        ADDF  PTR1
        ADDF  PTR2
        LDI   DENBANK
        STA   BANK1
        STA   BANK2
        JMP   copy16

; Number at IND1 := 0 over 1 (bank 1 address, pointer at the last byte).
; Scratch: CNT.
clear_num:
        CALL  clear16
        LDI   16
        ADDF  PTR1
        LDI   DENBANK
        STA   BANK1
        CALL  clear16
        LDI   5
        ADDF  PTR1
        LDI   1
        STA   IND1
        RET

; RA's denominator := 1.
; Scratch: CNT.
ra_den1:
        PTR1AT DENBANK, RA + 15
        CALL  clear16
        LDB0  DENBANK
        MOVLF 1, RA + 4
        RET

; Z := RA's denominator is 1.
; Scratch: CNT.
den_is_one:
        PTR2AT DENBANK, RA + 14
        MOVLF 10, CNT
        LDB0  DENBANK
        LDA   RA + 4
        XORI  1
        REP   CNT
        ORA   IND2
        ORA   RA + 3
        ORA   RA + 2
        ORA   RA + 1
        ORA   RA
        RET

; RA := RA / its denominator, as a decimal.
; Scratch: T0, T5, CNT, CNT2.
to_decimal:
        COPYX NUMBANK, RB, DENBANK, RA
        CALL  n_div
        JMP   ra_den1

; ---------------------------------------------------------------- exact arithmetic
; RA := RA + RB, exactly: (a d + c b) / (b d) in lowest terms.
; Scratch: T0, T5, CNT, CNT2, CNT3.
q_add:
        COPYX QBANK, QA, NUMBANK, RB
        COPYX QBANK, QB, DENBANK, RA
        COPYX NUMBANK, RB, DENBANK, RB
        CALL  n_mul                    ; a d
        JBS   FLAGS, F_ERR, q_ret
        COPYX QBANK, QC, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QA
        COPYX NUMBANK, RB, QBANK, QB
        CALL  n_mul                    ; c b
        COPYX NUMBANK, RB, QBANK, QC
        CALL  n_add
        JBS   FLAGS, F_ERR, q_ret
        COPYX QBANK, QC, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QB
        COPYX NUMBANK, RB, DENBANK, RB
        JMP   q_denmul

; RA := RA / RB, exactly: RB turned upside down, then multiplied.
; Scratch: T0, T5, CNT, CNT2, CNT3.
q_div:
        CALL  rb_iszero
        JBS   STATUS, Z, n_overflow
        COPYX QBANK, QA, NUMBANK, RB
        COPYX NUMBANK, RB, DENBANK, RB
        COPYX DENBANK, RB, QBANK, QA
        LDB0  DENBANK                  ; the sign goes to the numerator
        LDA   RB + NSIGN
        CLRF  RB + NSIGN
        LDB0  NUMBANK
        STA   RB + NSIGN
; RA := RA x RB, exactly, in lowest terms.
; Scratch: T0, T5, CNT, CNT2, CNT3.
q_mul:
        COPYX QBANK, QB, DENBANK, RA
        CALL  n_mul
        JBS   FLAGS, F_ERR, q_ret
        COPYX QBANK, QC, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QB
        COPYX NUMBANK, RB, DENBANK, RB
; RA := QC over RA x RB, in lowest terms.
; Scratch: T0, T5, CNT, CNT2, CNT3.
q_denmul:
        CALL  n_mul
        JBS   FLAGS, F_ERR, q_ret
        COPYX DENBANK, RA, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QC
; RA and its denominator divided by their greatest common divisor (Euclid's).
; Scratch: T0, T5, CNT, CNT2.
q_reduce:
        CALL  ra_gcd
        JMP   ra_divide_by
q_ret:
        RET

; QG := the greatest common divisor of |RA| and its denominator (RA untouched).
; Scratch: T0, T5, CNT, CNT2.
ra_gcd:
        COPYX QBANK, QD, NUMBANK, RA
        LDB0  NUMBANK
        CLRF  RA + NSIGN
        COPYX NUMBANK, RB, DENBANK, RA
rg_loop:
        JBS   MODE2, M2_BREAK, calc_break
        CALL  rb_iszero
        JBS   STATUS, Z, rg_done
        COPYX QBANK, QG, NUMBANK, RB
        CALL  int_divide
        COPYX NUMBANK, RA, QBANK, QG
        JMP   rg_loop
rg_done:
        COPYX QBANK, QG, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QD
        RET

; RA and its denominator := both divided by QG (which divides both).
; Scratch: T0, T5, CNT, CNT2.
ra_divide_by:
        COPYX QBANK, QD, DENBANK, RA
        LDB0  NUMBANK
        LDA   RA + NSIGN
        CLRF  RA + NSIGN
        LDB0  QBANK
        STA   QSIGN
        COPYX NUMBANK, RB, QBANK, QG
        CALL  int_divide
        LDB0  QBANK
        LDA   QSIGN
        LDB0  NUMBANK
        STA   RA + NSIGN
        COPYX QBANK, QC, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QD
        COPYX NUMBANK, RB, QBANK, QG
        CALL  int_divide
        COPYX DENBANK, RA, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QC
        RET

; RA := RA x 10 and its denominator too; F_ERR when a digit is pushed out.
; Scratch: CNT.
q_times10:
        PTR1AT NUMBANK, RA + 14
        CALL  shift_digit
        PTR1AT DENBANK, RA + 14
; The number whose last byte IND1 addresses := itself x 10; F_ERR when a digit is pushed
; out.
; Scratch: CNT.
shift_digit:
        MOVLF 15, CNT
        LDI   0
        REP   CNT
        RLD   IND1
        ANDI  0x0F
        JBC   STATUS, Z, n_overflow
        RET

; ---------------------------------------------------------------- entry
; RA := the number at EPOS with its denominator: a decimal, or a fraction "a|b" or a
; mixed number "a|b|c" of whole parts. Exact in a fraction calculation, else a decimal.
; Scratch: T0, T5, CNT, CNT2, CNT3.
parse_value:
        CALL  parse_number
        CALL  ra_den1
        CALL  peek
        JEQI  TK_FRAC, pv_fraction
        JBC   FRF, FR_EVAL, pv_done
        TSTF  FI                       ; a decimal: its digits over a power of 10
        JBS   STATUS, Z, pv_done
pv_scale:
        CALL  q_times10
        JBS   FLAGS, F_ERR, pv_done
        DJNZF FI, pv_scale
        JMP   q_reduce
pv_fraction:
        JBS   PTFLAG, 0, ev_syntax     ; whole parts only
        COPYX QBANK, QA, NUMBANK, RA
        CALL  parse_part
        CALL  peek
        JEQI  TK_FRAC, pv_mixed
        COPYX DENBANK, RA, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QA
        JMP   pv_exact
pv_mixed:
        COPYX QBANK, QB, NUMBANK, RA
        CALL  parse_part
        COPYX DENBANK, RA, NUMBANK, RA  ; a b/c = (a c + b) / c
        COPYX NUMBANK, RB, NUMBANK, RA
        COPYX NUMBANK, RA, QBANK, QA
        CALL  n_mul
        COPYX NUMBANK, RB, QBANK, QB
        CALL  n_add
pv_exact:
        JBC   FRF, FR_EVAL, to_decimal
pv_done:
        RET

; RA := the whole number after the fraction bar at EPOS; F_ERR when there is none, or 0.
; Scratch: T0, CNT, CNT2.
parse_part:
        INCF  EPOS
        CALL  parse_number
        JBS   PTFLAG, 0, ev_syntax
        CALL  ra_iszero                ; no digit, or a zero denominator
        JBS   STATUS, Z, ev_syntax
        RET

; ---------------------------------------------------------------- display
; Writes RA's tokens at FMT_DST (FMT_LEN of them): a decimal as format_ra does, a
; fraction as "a|b|c" (mixed, the default) or "n|d" (improper), or, when that is longer
; than a line, as a decimal (RA then becomes that decimal).
; Scratch: T0, T1, T2, T3, T5, CNT, CNT2.
format_val:
        CALL  den_is_one
        JBS   STATUS, Z, format_ra
        LDB0  QBANK
        LDA   FMT_DST
        STA   QSTART
        LDA   FIXD                     ; the parts are whole: no decimals from Fixe
        STA   QFIX
        CLRF  FIXD
        COPYX QBANK, QN, NUMBANK, RA
        COPYX QBANK, QDN, DENBANK, RA
        LDB0  NUMBANK
        LDA   RA + NSIGN
        CLRF  RA + NSIGN
        LDB0  QBANK
        STA   QSIGN
        STA   QLEN                     ; (-) counts
        INCF  QLEN                     ; the bar
        CLEARNUM RB                    ; whole part 0, numerator |n| when improper
        JBS   FRF, FR_IMP, fv_parts
        COPYX NUMBANK, RB, QBANK, QDN
        CALL  int_divide
        COPYX QBANK, QA, NUMBANK, RA   ; the whole part, then RB the numerator part
        COPYX NUMBANK, RA, NUMBANK, RB
        COPYX NUMBANK, RB, QBANK, QA
fv_parts:
        COPYX QBANK, QB, NUMBANK, RA   ; QB numerator part, QA whole part
        COPYX QBANK, QA, NUMBANK, RB
        CALL  whole_len
        CALL  fv_count
        COPYX NUMBANK, RA, QBANK, QDN
        CALL  whole_len
        CALL  fv_count
        COPYX NUMBANK, RA, QBANK, QA
        CALL  ra_iszero
        JBS   STATUS, Z, fv_fits
        CALL  whole_len
        ADDI  1
        CALL  fv_count
fv_fits:
        LDB0  QBANK
        LDA   QLEN
        JGEI  12, fv_decimal
        TSTF  QSIGN
        JBS   STATUS, Z, fv_whole
        LDI   TK_NEG
        CALL  fv_token
fv_whole:
        COPYX NUMBANK, RA, QBANK, QA
        CALL  ra_iszero
        JBS   STATUS, Z, fv_num
        CALL  fv_part
fv_num:
        COPYX NUMBANK, RA, QBANK, QB
        CALL  fv_part
        COPYX NUMBANK, RA, QBANK, QDN
        CALL  format_ra
        LDB0  QBANK
        LDA   QFIX
        STA   FIXD
        LDA   QSTART
        SUBA  FMT_DST                  ; tokens before the denominator
        ADDF  FMT_LEN
        LDA   QSTART
        STA   FMT_DST
        COPYX NUMBANK, RA, QBANK, QN
        COPYX DENBANK, RA, QBANK, QDN
        RET
fv_decimal:
        LDA   QFIX
        STA   FIXD
        COPYX NUMBANK, RA, QBANK, QN
        CALL  to_decimal
        JMP   format_ra

; QLEN := QLEN + A.
; Scratch: none.
fv_count:
        LDB0  QBANK
        ADDF  QLEN
        RET

; Writes the whole number RA at FMT_DST and a fraction bar after it.
; Scratch: T0, T1, T2, T3, CNT.
fv_part:
        CALL  format_ra
        LDA   FMT_LEN
        ADDF  FMT_DST
        LDI   TK_FRAC
; Writes token A at FMT_DST.
; Scratch: T3.
fv_token:
        STA   T3
        LDA   FMT_DST
        STA   PTR0
        LDB0  0
        LDA   T3
        STA   IND0
        INCF  FMT_DST
        RET

; A := the number of digits of the whole number RA (1 for 0).
; Scratch: T0, T1, CNT.
whole_len:
        PTR2AT NUMBANK, RA + 14
        CALL  unpack
        CALL  first_digit
        LDA   T1
        JGEI  10, wl_one
        SUBI  10
        RET
wl_one:
        LDI   1
        RET
