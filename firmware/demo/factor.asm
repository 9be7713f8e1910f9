; Prime factorisation (Fac).
;
; The value is turned into a binary number of 5 bytes and divided by 2, 3 and then by
; 5, 7, 11, 13 ... (steps of 2 and 4 skip the multiples of 2 and 3) until the quotient is
; smaller than the divisor: what is left then is 1 or a prime. Trial divisions shift and
; subtract in binary, far quicker than the decimal division; the worst case, a prime
; near 10^10, tries about 33,000 divisors.

; Fac: the entry becomes the factorisation of the value shown, a product such as
; "2^3x3x5" that "=" evaluates back; the result line shows the value. Whole numbers >= 0.
key_fac:
        CALL  value_shown
        JBS   FLAGS, F_ERR, ke_error
        CALL  check_natural
        JBS   FLAGS, F_ERR, ke_error
        CALL  show_ra
        COPYNUM ANS, RA
        CALL  ra_to_bin
        CLRF  TOKLEN
        LDB0  FACBANK
        CLRF  FSIMP
        LDA   FN + 1                   ; 0 and 1 have no prime factor: shown as they are
        ORA   FN + 2
        ORA   FN + 3
        ORA   FN + 4
        JBC   STATUS, Z, kfa_factor
        LDA   FN
        JGEI  2, kfa_factor
        COPYNUM RA, ANS
        CALL  insert_whole
        JMP   ke_done
kfa_factor:
        CALL  factorise
        JMP   ke_done

; Writes the prime factors of FN (2 or more) with fac_emit.
factorise:
        MOVLF 2, FD
        CLRF  FD + 1
        CLRF  FD + 2
        CLRF  FD + 3
        CLRF  FD + 4
        CALL  fac_trial
        JBC   STATUS, CY, fz_rest      ; quotient below the divisor: no factor left to find
        LDB0  FACBANK
        MOVLF 3, FD
        CALL  fac_trial
        JBC   STATUS, CY, fz_rest
        LDB0  FACBANK
        MOVLF 5, FD
        MOVLF 2, FSTEP
fz_next:
        CALL  fac_trial
        JBC   STATUS, CY, fz_rest
        LDB0  FACBANK                  ; next divisor: + 2 or + 4 in turn
        LDA   FSTEP
        ADDF  FD
        LDI   0
        ADCF  FD + 1
        LDI   0
        ADCF  FD + 2
        LDA   FSTEP
        XORI  6
        STA   FSTEP
        JMP   fz_next
fz_rest:
        LDB0  FACBANK                  ; what is left, unless 1, is a prime
        LDA   FN + 1
        ORA   FN + 2
        ORA   FN + 3
        ORA   FN + 4
        JBC   STATUS, Z, fz_prime
        LDA   FN
        JEQI  1, fz_done
fz_prime:
        MOVLF 1, FE
        MOVLF FN, T4
        JMP   fac_emit
fz_done:
        RET

; Divides FN by FD as long as it goes; writes "FD^exponent" when it did. CY := 0 when
; the last quotient is below FD (then FN is 1 or a prime), 1 otherwise.
fac_trial:
        LDB0  FACBANK
        CLRF  FE
ftr_loop:
        CALL  fac_div
        LDA   FR
        ORA   FR + 1
        ORA   FR + 2
        JBC   STATUS, Z, ftr_rest
        INCF  FE                       ; FN := FQ
        MOVLF FQ, PTR0
        MOVLF FN, T4
        CALL  fac_copy5
        JMP   ftr_loop
ftr_rest:
        TSTF  FE
        JBS   STATUS, Z, ftr_cmp
        MOVLF FD, T4
        CALL  fac_emit
        LDB0  FACBANK
ftr_cmp:
        LDA   FQ + 3
        ORA   FQ + 4
        JBC   STATUS, Z, ftr_more
        LDA   FD                       ; FQ - FD: a borrow leaves CY clear
        SUBA  FQ
        LDA   FD + 1
        SBCA  FQ + 1
        LDA   FD + 2
        SBCA  FQ + 2
        RET
ftr_more:
        BSET  STATUS, CY
        RET

; FQ := FN / FD, FR := the remainder (40 bits by 17 bits: shift and subtract).
fac_div:
        MOVLF FN, PTR0
        MOVLF FQ, T4
        CALL  fac_copy5
        CLRF  FR
        CLRF  FR + 1
        CLRF  FR + 2
        MOVLF 40, FCNT
fdv_bit:
        BCLR  STATUS, CY
        RLCF  FQ
        RLCF  FQ + 1
        RLCF  FQ + 2
        RLCF  FQ + 3
        RLCF  FQ + 4
        RLCF  FR
        RLCF  FR + 1
        RLCF  FR + 2
        LDA   FD                       ; FX := FR - FD
        SUBA  FR
        STA   FX
        LDA   FD + 1
        SBCA  FR + 1
        STA   FX + 1
        LDA   FD + 2
        SBCA  FR + 2
        JBC   STATUS, CY, fdv_next     ; does not fit
        STA   FR + 2
        LDA   FX + 1
        STA   FR + 1
        LDA   FX
        STA   FR
        BSET  FQ, 0
fdv_next:
        DJNZF FCNT, fdv_bit
        RET

; 5 bytes of bank FACBANK from PTR0 on to T4 on; leaves BANK0 at FACBANK.
fac_copy5:
        LDB0  FACBANK
        MOVLF 5, FCNT
fc5_loop:
        LDA   IND0
        STA   T5
        LDA   PTR0
        XCH   T4
        STA   PTR0
        LDA   T5
        STA   IND0
        INCF  PTR0
        LDA   PTR0
        XCH   T4
        STA   PTR0
        INCF  PTR0
        DJNZF FCNT, fc5_loop
        RET

; Appends the factor at bank FACBANK address T4 (5 bytes, binary) with its exponent FE:
; "x" first unless the entry is empty, then "^FE" when FE > 1. With FSIMP bit 0, copies
; the factor into FB instead and leaves FN at 1, which ends the search.
fac_emit:
        LDB0  FACBANK
        JBS   FSIMP, 0, fe_first
        TSTF  TOKLEN
        JBS   STATUS, Z, fe_number
        LDI   TK_TIMES
        CALL  append_token
fe_number:
        LDA   T4
        STA   PTR0
        MOVLF FB, T4
        CALL  fac_copy5
        CALL  bin_to_ra
        CALL  insert_whole
        LDB0  FACBANK
        LDA   FE
        JLEI  1, fe_done
        LDI   TK_POW
        CALL  append_token
        LDB0  FACBANK
        LDA   FE
        STA   FB
        CLRF  FB + 1
        CLRF  FB + 2
        CLRF  FB + 3
        CLRF  FB + 4
        CALL  bin_to_ra
        CALL  insert_whole
fe_done:
        RET
fe_first:
        LDA   T4
        STA   PTR0
        MOVLF FB, T4
        CALL  fac_copy5
        MOVLF 1, FN
        CLRF  FN + 1
        CLRF  FN + 2
        CLRF  FN + 3
        CLRF  FN + 4
        RET

; FN := the integer part of RA in binary (RA whole and >= 0).
ra_to_bin:
        PTR2AT NUMBANK, RA + 14
        CALL  unpack
        LDB0  FACBANK
        CLRF  FN
        CLRF  FN + 1
        CLRF  FN + 2
        CLRF  FN + 3
        CLRF  FN + 4
        MOVLF UNPK, T4
rtb_digit:                             ; FN := FN x 10 + digit: FN x 2 + FN x 8
        CALL  fn_double
        LDA   FN
        STA   FX
        LDA   FN + 1
        STA   FX + 1
        LDA   FN + 2
        STA   FX + 2
        LDA   FN + 3
        STA   FB
        LDA   FN + 4
        STA   FB + 1
        CALL  fn_double
        CALL  fn_double
        LDA   FX
        ADDF  FN
        LDA   FX + 1
        ADCF  FN + 1
        LDA   FX + 2
        ADCF  FN + 2
        LDA   FB
        ADCF  FN + 3
        LDA   FB + 1
        ADCF  FN + 4
        LDA   T4                       ; + the next digit
        STA   PTR0
        LDB0  UNPKBANK
        LDA   IND0
        LDB0  FACBANK
        ADDF  FN
        LDI   0
        ADCF  FN + 1
        LDI   0
        ADCF  FN + 2
        LDI   0
        ADCF  FN + 3
        LDI   0
        ADCF  FN + 4
        INCF  T4
        LDA   T4
        JEQI  UNPK + 10, rtb_done
        JMP   rtb_digit
rtb_done:
        RET

; FN := FN x 2; selects bank FACBANK.
fn_double:
        LDB0  FACBANK
        BCLR  STATUS, CY
        RLCF  FN
        RLCF  FN + 1
        RLCF  FN + 2
        RLCF  FN + 3
        RLCF  FN + 4
        RET

; RA := FB (5 bytes binary; FB is left 0): each bit from the top doubles RA and adds it.
bin_to_ra:
        CLEARNUM RA
        MOVLF 40, CNT2
btr_bit:
        LDB0  FACBANK
        BCLR  STATUS, CY
        RLCF  FB
        RLCF  FB + 1
        RLCF  FB + 2
        RLCF  FB + 3
        RLCF  FB + 4
        LDB0  NUMBANK
        LDA   RA + 4
        DADCF RA + 4
        LDA   RA + 3
        DADCF RA + 3
        LDA   RA + 2
        DADCF RA + 2
        LDA   RA + 1
        DADCF RA + 1
        LDA   RA
        DADCF RA
        DJNZF CNT2, btr_bit
        RET
