; Decimal arithmetic on 30-digit fixed-point numbers (10 integer digits, 20 decimals),
; stored as 15 bytes of packed BCD, most significant byte first, plus a sign byte.
; Multi-byte loops run from the least significant byte up, with PTR1 (destination)
; and PTR2 (source) stepping down by themselves. Errors set F_ERR.

; [IND1] := [IND2], 16 bytes; the pointers address the last bytes.
; Scratch: CNT.
copy16:
        MOVLF 16, CNT
; The same for CNT bytes.
; Scratch: none.
copy_n:
        REP   CNT
        LDR   IND1, IND2
        RET

; [IND1] := 0, 16 bytes.
; Scratch: CNT.
clear16:
        MOVLF 16, CNT
        REP   CNT
        CLRF  IND1
        RET

; [IND1] := [IND2] + [IND1], CNT bytes, decimal. CY: carry out.
; Scratch: CNT.
dadd_n:
        BCLR  STATUS, CY
da_loop:
        LDA   IND2
        DADCF IND1
        DJNZF CNT, da_loop
        RET

; [IND1] := [IND1] - [IND2], CNT bytes, decimal. CY = 0: it went below zero.
; Scratch: CNT.
dsub_n:
        BSET  STATUS, CY
ds_loop:
        LDA   IND2
        DSBCF IND1
        DJNZF CNT, ds_loop
        RET

; Z := the magnitude of RA is 0.
; Scratch: CNT.
ra_iszero:
        PTR2AT NUMBANK, RA + 14
rz_test:
        MOVLF 15, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        RET

; Z := the magnitude of RB is 0.
; Scratch: CNT.
rb_iszero:
        PTR2AT NUMBANK, RB + 14
        JMP   rz_test

; RA := RA + RB (signed).
; Scratch: CNT.
n_add:
        LDB0  NUMBANK
        LDA   RA + NSIGN
        XORA  RB + NSIGN
        JBC   STATUS, Z, na_diff
        PTR1AT NUMBANK, RA + 14        ; same signs: add the magnitudes
        PTR2AT NUMBANK, RB + 14
        MOVLF 15, CNT
        CALL  dadd_n
        JBS   STATUS, CY, n_overflow
        JMP   n_fixsign
na_diff:
        PTR1AT NUMBANK, RA + 14        ; different signs: subtract them
        PTR2AT NUMBANK, RB + 14
        MOVLF 15, CNT
        CALL  dsub_n
        JBS   STATUS, CY, n_fixsign
        CALL  neg_ra_mag               ; |RB| was larger: the sign is that of RB
        LDB0  NUMBANK
        LDA   RB + NSIGN
        STA   RA + NSIGN
; A zero result is positive.
; Scratch: CNT.
n_fixsign:
        CALL  ra_iszero
        JBC   STATUS, Z, nf_done
        LDB0  NUMBANK
        CLRF  RA + NSIGN
nf_done:
        RET
n_overflow:
        BSET  FLAGS, F_ERR
        RET

; |RA| := 10^30 - |RA| (ten's complement), after a subtraction that went below zero.
; Scratch: CNT.
neg_ra_mag:
        PTR1AT NUMBANK, RA + 14
        PTR2AT NUMBANK, RA + 14
        MOVLF 15, CNT
        BSET  STATUS, CY
nm_loop:
        LDA   IND2
        DSBCA ZEROB                    ; A := 0 - byte - borrow
        STA   IND1
        DJNZF CNT, nm_loop
        RET

; UNPK := the digits of the number whose last byte IND2 addresses (bank set by caller).
; Scratch: T0, CNT.
unpack:
        PTR1AT UNPKBANK, UNPK + 29
        MOVLF 15, CNT
up_loop:
        LDA   IND2
        STA   T0
        LDLN  T0
        STA   IND1
        LDHN  T0
        STA   IND1
        DJNZF CNT, up_loop
        RET

; The number whose last byte IND1 addresses := the 30 digits of UNPK.
; Scratch: T0, CNT.
pack:
        PTR2AT UNPKBANK, UNPK + 29
        MOVLF 15, CNT
pk_loop:
        LDA   IND2                     ; low digit
        STA   T0
        LDA   IND2                     ; high digit
        STHN  T0
        LDA   T0
        STA   IND1
        DJNZF CNT, pk_loop
        RET

; RA := RA x RB. The 60-digit product is built by shifting and adding, multiplier
; digits from the most significant; its middle 30 digits are the result.
; Scratch: T0, T5, CNT, CNT2, CNT3.
n_mul:
        LDB0  NUMBANK
        LDA   RA + NSIGN
        XORA  RB + NSIGN
        STA   T5                       ; sign of the product
        PTR1AT WORKBANK, MULT + 29     ; MULT := 15 zero bytes, then |RA|
        PTR2AT NUMBANK, RA + 14
        MOVLF 15, CNT
        REP   CNT
        LDR   IND1, IND2
        MOVLF 15, CNT
        REP   CNT
        CLRF  IND1
        PTR1AT WORKBANK, PACC + 29
        MOVLF 30, CNT
        REP   CNT
        CLRF  IND1
        PTR2AT NUMBANK, RB + 14
        CALL  unpack
        MOVLF UNPK, PTR0               ; skip the multiplier's leading zeros
        MOVLF 30, CNT2
nm_skip:
        LDB0  UNPKBANK
        LDA   IND0
        JBC   STATUS, Z, nm_digit
        INCF  PTR0
        DJNZF CNT2, nm_skip
        JMP   nm_result                ; multiplier 0
nm_digit:
        PTR1AT WORKBANK, PACC + 29     ; PACC := PACC x 10
        MOVLF 30, CNT
        LDI   0
        REP   CNT
        RLD   IND1
        LDB0  UNPKBANK
        LDA   IND0
        JBS   STATUS, Z, nm_next
        STA   CNT3
nm_add:
        PTR1AT WORKBANK, PACC + 29     ; PACC := PACC + MULT, digit times
        PTR2AT WORKBANK, MULT + 29
        MOVLF 30, CNT
        CALL  dadd_n
        DJNZF CNT3, nm_add
nm_next:
        INCF  PTR0
        DJNZF CNT2, nm_digit
nm_result:
        PTR2AT WORKBANK, PACC + 4      ; more than 10 integer digits?
        MOVLF 5, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        JBC   STATUS, Z, n_overflow
        PTR2AT WORKBANK, PACC + 19
        JMP   n_take_result

; RA := RA / RB, 20 decimals (truncated).
; Scratch: T0, T5, CNT, CNT2.
n_div:
        MOVLF 20, DIVX
        CALL  div_core
        JBS   FLAGS, F_ERR, nd_done
        PTR2AT WORKBANK, DQ + 14
; RA := the 15-byte work result ending at PTR2, with the sign in T5.
; Scratch: CNT.
n_take_result:
        PTR1AT NUMBANK, RA + 14
        MOVLF 15, CNT
        REP   CNT
        LDR   IND1, IND2
        LDB0  NUMBANK
        LDA   T5
        STA   RA + NSIGN
        JMP   n_fixsign
nd_done:
        RET

; Long division of |RA| followed by DIVX zero digits by |RB|:
; DQ := quotient (15 bytes), DREM := remainder, T5 := sign of the quotient.
; Scratch: T0, T5, CNT, CNT2.
div_core:
        CALL  rb_iszero
        JBS   STATUS, Z, n_overflow    ; division by zero
        LDB0  NUMBANK
        LDA   RA + NSIGN
        XORA  RB + NSIGN
        STA   T5
        PTR1AT WORKBANK, DDIV + 15     ; DDIV := 0, |RB|
        PTR2AT NUMBANK, RB + 14
        MOVLF 15, CNT
        REP   CNT
        LDR   IND1, IND2
        CLRF  IND1
        PTR1AT WORKBANK, DREM + 15
        CALL  clear16
        PTR1AT WORKBANK, DQ + 15
        CALL  clear16
        PTR1AT UNPKBANK, UNPK + 49     ; 20 zero digits after the dividend
        MOVLF 20, CNT
        REP   CNT
        CLRF  IND1
        PTR2AT NUMBANK, RA + 14
        CALL  unpack
        MOVLF UNPK, PTR0
        LDA   DIVX
        ADDI  30
        STA   CNT2
dc_digit:
        PTR1AT WORKBANK, DREM + 15     ; DREM := DREM x 10 + next dividend digit
        MOVLF 16, CNT
        LDB0  UNPKBANK
        LDA   IND0
        INCF  PTR0
        REP   CNT
        RLD   IND1
        CLRF  QDIG
dc_sub:
        PTR1AT WORKBANK, DREM + 15     ; subtract the divisor while it fits
        PTR2AT WORKBANK, DDIV + 15
        MOVLF 16, CNT
        CALL  dsub_n
        JBC   STATUS, CY, dc_restore
        INCF  QDIG
        JMP   dc_sub
dc_restore:
        PTR1AT WORKBANK, DREM + 15
        PTR2AT WORKBANK, DDIV + 15
        MOVLF 16, CNT
        CALL  dadd_n
        PTR1AT WORKBANK, DQ + 14       ; DQ := DQ x 10 + quotient digit
        MOVLF 15, CNT
        LDA   QDIG
        REP   CNT
        RLD   IND1
        ANDI  0x0F                     ; a digit pushed out: quotient too large
        JBC   STATUS, Z, n_overflow
        DJNZF CNT2, dc_digit
        RET

; Integer division: RA := quotient, RB := remainder of RA / RB, both whole and >= 0.
; Scratch: T0, T5, CNT, CNT2.
n_intdiv:
        CALL  check_natural
        COPYNUM BASE, RA
        COPYNUM RA, RB
        CALL  check_natural
        COPYNUM RA, BASE
        JBS   FLAGS, F_ERR, nid_done
; The same for whole numbers >= 0 known to be so; RA's denominator is left as it is.
; Scratch: T0, T5, CNT, CNT2.
int_divide:
        CLRF  DIVX
        CALL  div_core
        JBS   FLAGS, F_ERR, nid_done
        ; the quotient is a count: its last 10 digits are the integer part of RA
        PTR1AT NUMBANK, RA + 15
        CALL  clear16
        PTR1AT NUMBANK, RA + 4
        PTR2AT WORKBANK, DQ + 14
        MOVLF 5, CNT
        REP   CNT
        LDR   IND1, IND2
        PTR2AT WORKBANK, DQ + 9        ; more than 10 digits cannot be shown
        MOVLF 10, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        JBC   STATUS, Z, n_overflow
        ; the remainder keeps the scale of the dividend
        PTR1AT NUMBANK, RB + 14
        PTR2AT WORKBANK, DREM + 15
        MOVLF 15, CNT
        REP   CNT
        LDR   IND1, IND2
        LDB0  NUMBANK
        CLRF  RB + NSIGN
nid_done:
        RET

; F_ERR unless RA is a whole number >= 0.
; Scratch: CNT.
check_natural:
        LDB0  NUMBANK
        TSTF  RA + NSIGN
        JBC   STATUS, Z, n_overflow
        PTR2AT NUMBANK, RA + 14
        MOVLF 10, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        JBC   STATUS, Z, n_overflow
        RET

; RA := BASE ^ RA for a whole exponent of at most 99 in magnitude (exactly in a fraction
; calculation).
; Scratch: T0, T1, T5, CNT, CNT2, CNT3.
n_power:
        JBC   FRF, FR_EVAL, np_decimal
        CALL  den_is_one
        JBC   STATUS, Z, n_overflow
np_decimal:
        LDB0  NUMBANK
        LDA   RA + NSIGN
        STA   EXPNEG
        PTR2AT NUMBANK, RA + 14        ; no decimals
        MOVLF 10, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        JBC   STATUS, Z, n_overflow
        PTR2AT NUMBANK, RA + 3         ; at most two integer digits
        MOVLF 4, CNT
        LDI   0
        REP   CNT
        ORA   IND2
        JBC   STATUS, Z, n_overflow
        LDB0  NUMBANK
        LDA   RA + 4                   ; two BCD digits -> binary count
        STA   T0
        LDHN  T0
        STA   T1
        ADDA  T1                       ; 2 x tens
        STA   T1
        ADDA  T1                       ; 4 x tens
        ADDA  T1                       ; 6 x tens
        ADDA  T1                       ; 8 x tens
        ADDA  T1                       ; 10 x tens
        STA   T1
        LDLN  T0
        ADDA  T1
        STA   EXPV
        JBC   EXPNEG, 0, np_start
        ; a negative exponent raises 1 / BASE: the positive power of BASE may overflow
        ; although its inverse is small enough to show
        COPYNUM RB, BASE
        CALL  ra_one
        CALL  v_div
        JBS   FLAGS, F_ERR, np_done
        COPYNUM BASE, RA
np_start:
        CALL  ra_one
np_loop:
        JBS   MODE2, M2_BREAK, calc_break
        TSTF  EXPV
        JBS   STATUS, Z, np_done
        COPYNUM RB, BASE
        CALL  v_mul
        JBS   FLAGS, F_ERR, np_done
        DECF  EXPV
        JMP   np_loop
np_done:
        RET

; RA := 1
; Scratch: CNT.
ra_one:
        CLEARNUM RA
        LDB0  NUMBANK
        MOVLF 0x01, RA + 4
        RET

; RA := RA / 100, dropping the digits shifted out past the 20th decimal.
; Scratch: CNT.
ra_div100:
        PTR1AT NUMBANK, RA + 14
        PTR2AT NUMBANK, RA + 13
        MOVLF 14, CNT
        REP   CNT
        LDR   IND1, IND2
        CLRF  IND1
        RET

; RA := RA x 100; F_ERR when it no longer fits.
; Scratch: none.
ra_mul100:
        LDB0  NUMBANK
        TSTF  RA
        JBC   STATUS, Z, n_overflow
        MOVLF RA, PTR0
rm_loop:                               ; byte i := byte i + 1, upwards
        INCF  PTR0
        LDA   IND0
        DECF  PTR0
        STA   IND0
        INCF  PTR0
        LDA   PTR0
        JEQI  RA + 14, rm_last
        JMP   rm_loop
rm_last:
        CLRF  RA + 14
        RET

; RA := PI to 20 decimals.
; Scratch: none.
ra_pi:
        LDT0  LOW(pi_digits * 2)
        LDT1  HIGH(pi_digits * 2)
        LDT2  UPPER(pi_digits * 2)
        LDB0  NUMBANK
        MOVLF RA, PTR0
rp_loop:
        TBLRI IND0
        INCF  PTR0
        LDA   PTR0
        JEQI  RA + 16, rp_done
        JMP   rp_loop
rp_done:
        RET

; Z := |RA| = |RB|, CY := |RA| >= |RB| (compared from the most significant byte).
; Scratch: T0.
cmp_ra_rb:
        LDB0  NUMBANK
        MOVLF RA, PTR0
cr_loop:
        LDA   IND0
        STA   T0
        LDA   PTR0
        ADDI  16
        STA   PTR0
        LDA   IND0                     ; byte of RB
        SUBA  T0                       ; RA byte - RB byte: CY = no borrow, Z = equal
        JBC   STATUS, Z, cr_done
        LDA   PTR0
        ADDI  -15
        STA   PTR0
        JEQI  RA + 15, cr_same
        JMP   cr_loop
cr_same:
        BSET  STATUS, Z
        BSET  STATUS, CY
cr_done:
        RET

; RA := the square root of RA (F_ERR when RA < 0), by Newton's steps x := (x + a / x) / 2
; from x = (a + 1) / 2 downwards, until x stops decreasing.
; Scratch: T0, T5, CNT, CNT2, CNT3.
n_sqrt:
        LDB0  NUMBANK
        TSTF  RA + NSIGN
        JBC   STATUS, Z, n_overflow
        CALL  ra_iszero
        JBS   STATUS, Z, sqr_done
        COPYX SQBANK, SQA, NUMBANK, RA
        CALL  rb_half                  ; (a + 1) / 2 is never below the root
        CALL  n_mul
        CALL  rb_half
        CALL  n_add
sq_start:
        COPYX SQBANK, SQX, NUMBANK, RA
sq_step:
        JBS   MODE2, M2_BREAK, calc_break
        COPYX NUMBANK, RA, SQBANK, SQA
        COPYX NUMBANK, RB, SQBANK, SQX
        CALL  n_div
        COPYX NUMBANK, RB, SQBANK, SQX
        CALL  n_add
        CALL  rb_half
        CALL  n_mul
        COPYX NUMBANK, RB, SQBANK, SQX
        CALL  cmp_ra_rb
        JBS   STATUS, CY, sq_last      ; no longer smaller
        COPYX SQBANK, SQX, NUMBANK, RA
        JMP   sq_step
sq_last:
        COPYX NUMBANK, RA, SQBANK, SQX
sqr_done:
        RET

; RB := 0.5
; Scratch: CNT.
rb_half:
        CLEARNUM RB
        LDB0  NUMBANK
        MOVLF 0x50, RB + 5
        RET

; The operations of the evaluation: exact in a fraction calculation, else decimal.
; RA := RA + RB.
; Scratch: T0, T5, CNT, CNT2, CNT3.
v_add:
        JBS   FRF, FR_EVAL, q_add
        JMP   n_add
; RA := RA x RB.
; Scratch: T0, T5, CNT, CNT2, CNT3.
v_mul:
        JBS   FRF, FR_EVAL, q_mul
        JMP   n_mul
; RA := RA / RB.
; Scratch: T0, T5, CNT, CNT2, CNT3.
v_div:
        JBS   FRF, FR_EVAL, q_div
        JMP   n_div
