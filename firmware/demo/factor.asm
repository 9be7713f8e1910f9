; Prime factorisation (Fac).
;
; The value is turned into a binary number of 5 bytes and divided by 2, 3, 5 and then by
; 7, 11, 13, 17 ... (the steps of a wheel of 30 skip the multiples of 2, 3 and 5) until the
; divisor passes the whole square root of what is left: that is then 1 or a prime. Each
; divisor is tried by its remainder alone, worked out bit by bit in binary from the
; number's first non-zero byte; only a divisor that goes in divides for the quotient. The
; worst case, a prime near 10^10, tries about 26,700 divisors (about 14 s of the chip's
; time).

; Fac: the entry becomes the factorisation of the value shown, a product such as
; "2^3x3x5" that "=" evaluates back; the result line shows the value. Whole numbers >= 0.
; The line starts at the product's first token, so that a product longer than the line
; shows its start and its right arrow; the arrow keys scroll it as they scroll the entry.
; Scratch: all.
key_fac:
        CALL  value_shown
        JBS   FLAGS, F_ERR, ke_error
        MOVLF FMT2, FMT_DST            ; the value as the line shows it
        CALL  format_val
        JBS   FLAGS, F_ERR, ke_error
        CALL  ra_as_shown
        CALL  check_natural
        JBS   FLAGS, F_ERR, ke_error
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
        JMP   kfa_done
kfa_factor:
        CALL  factorise
kfa_done:
        CALL  guard_clear              ; a new entry
        LDA   TOKLEN
        STA   CTAIL
        COPYNUM RA, ANS
        JMP   ke_show

; Writes the prime factors of FN (2 or more) with fac_emit.
; Scratch: T0, T1, T2, T3, T4, T5, CNT, CNT2.
factorise:
        CALL  fac_bound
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
        CALL  fac_trial
        JBC   STATUS, CY, fz_rest
        LDB0  FACBANK
        MOVLF 7, FD
        CLRF  FWI
fz_next:
        JBS   MODE2, M2_BREAK, calc_break
        CALL  fac_trial
        JBC   STATUS, CY, fz_rest
        LDB0  FACBANK                  ; next divisor: the wheel's next step
        LDT0  LOW(wheel * 2)
        LDT1  HIGH(wheel * 2)
        LDT2  UPPER(wheel * 2)
        LDA   FWI
        TBLRA T0
        INCA  FWI
        ANDI  7
        STA   FWI
        LDA   T0
        ADDF  FD
        LDI   0
        ADCF  FD + 1
        LDI   0
        ADCF  FD + 2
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
; FD passes the whole square root of FN (then FN is 1 or a prime), 1 otherwise.
; Scratch: T0, T1, T2, T3, T4, T5, CNT, CNT2.
fac_trial:
        LDB0  FACBANK
        CLRF  FE
ftr_loop:
        CALL  fac_rem
        LDA   FR
        ORA   FR + 1
        ORA   FR + 2
        JBC   STATUS, Z, ftr_rest
        CALL  fac_div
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
        CALL  fac_bound                ; FN is smaller now
ftr_cmp:
        LDA   FD                       ; FS - FD: a borrow leaves CY clear
        SUBA  FS
        LDA   FD + 1
        SBCA  FS + 1
        LDA   FD + 2
        SBCA  FS + 2
        RET

; FR := 0 when FD divides FN, not 0 otherwise (FD below 2^17). The first bytes of FN are
; taken whole while they stay below FD, the others bit by bit without restoring: a
; remainder left negative takes FD back in at the next bit instead of giving it up.
; Scratch: none.
fac_rem:
        CLRF  FR
        CLRF  FR + 1
        CLRF  FR + 2
        MOVLF FN + 4, PTR0
        MOVLF 5, FCNT
frm_lead:
        TSTF  FR + 2
        JBC   STATUS, Z, frm_byte
        LDA   IND0                     ; FX := FR x 256 + the next byte, taken when
        STA   FX                       ; below FD
        LDA   FR
        STA   FX + 1
        LDA   FR + 1
        STA   FX + 2
        LDA   FD
        SUBA  FX
        LDA   FD + 1
        SBCA  FX + 1
        LDA   FD + 2
        SBCA  FX + 2
        JBS   STATUS, CY, frm_byte
        LDA   FX
        STA   FR
        LDA   FX + 1
        STA   FR + 1
        LDA   FX + 2
        STA   FR + 2
        DECF  PTR0
        DJNZF FCNT, frm_lead
        RET
frm_byte:
        LDA   IND0
        STA   FW
        DECF  PTR0
        MOVLF 8, FBIT
frm_bit:
        RLCF  FW                       ; FR := FR x 2 + the next bit of FN, its sign to CY
        RLCF  FR
        RLCF  FR + 1
        RLCF  FR + 2
        JBS   STATUS, CY, frm_add
        LDA   FD                       ; FR was not negative: FR - FD
        SUBF  FR
        LDA   FD + 1
        SBCF  FR + 1
        LDA   FD + 2
        SBCF  FR + 2
        DJNZF FBIT, frm_bit
        DJNZF FCNT, frm_byte
        JMP   frm_end
frm_add:
        LDA   FD                       ; FR was negative: FR + FD
        ADDF  FR
        LDA   FD + 1
        ADCF  FR + 1
        LDA   FD + 2
        ADCF  FR + 2
        DJNZF FBIT, frm_bit
        DJNZF FCNT, frm_byte
frm_end:
        JBC   FR + 2, 7, frm_done      ; a remainder left at -FD is 0
        LDA   FD
        ADDF  FR
        LDA   FD + 1
        ADCF  FR + 1
        LDA   FD + 2
        ADCF  FR + 2
frm_done:
        RET

; FS := the whole square root of FN, two bits of FN per step: the remainder FY takes
; them, the root doubles and keeps a 1 when FY holds 2 x root + 1.
; Scratch: T4, T5.
fac_bound:
        MOVLF FN, PTR0
        MOVLF FT, T4
        CALL  fac_copy5
        CLRF  FS
        CLRF  FS + 1
        CLRF  FS + 2
        CLRF  FY
        CLRF  FY + 1
        CLRF  FY + 2
        MOVLF 20, FBIT
fb_step:
        CALL  fb_shift
        CALL  fb_shift
        BCLR  STATUS, CY
        RLCF  FS
        RLCF  FS + 1
        RLCF  FS + 2
        BSET  STATUS, CY               ; FX := 2 x root + 1
        RLCA  FS
        STA   FX
        RLCA  FS + 1
        STA   FX + 1
        RLCA  FS + 2
        STA   FX + 2
        LDA   FX                       ; FR := FY - FX, kept when it does not borrow
        SUBA  FY
        STA   FR
        LDA   FX + 1
        SBCA  FY + 1
        STA   FR + 1
        LDA   FX + 2
        SBCA  FY + 2
        JBC   STATUS, CY, fb_next
        STA   FY + 2
        LDA   FR + 1
        STA   FY + 1
        LDA   FR
        STA   FY
        BSET  FS, 0
fb_next:
        DJNZF FBIT, fb_step
        RET
; FY:FT one bit to the left.
; Scratch: none.
fb_shift:
        BCLR  STATUS, CY
        RLCF  FT
        RLCF  FT + 1
        RLCF  FT + 2
        RLCF  FT + 3
        RLCF  FT + 4
        RLCF  FY
        RLCF  FY + 1
        RLCF  FY + 2
        RET

; FQ := FN / FD, FR := the remainder (40 bits by 17 bits: shift and subtract).
; Scratch: T4, T5.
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
; Scratch: T4, T5.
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
; Scratch: T0, T1, T2, T3, T4, T5, CNT, CNT2.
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
; Scratch: T0, T4, CNT.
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
; Scratch: none.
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
; Scratch: CNT, CNT2.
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
