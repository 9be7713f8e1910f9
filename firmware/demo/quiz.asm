; Que and Game: a quiz of mental arithmetic.
;
; The entry line asks a question ("7x8=") and the pupil types the answer after it (three
; digits at most, BS takes one back). "=" checks it: the entry line shows the right
; answer after the question and, in its first cell, a tick (right) or a cross (wrong);
; the result line the score, right answers out of questions answered ("3 sur 4"), up to
; 999 questions. Que then asks the next question, Game starts a new game with the score
; at 0, Clear ends the quiz.

; Que: the next question, the score goes on.
; Scratch: all.
key_que:
        CALL  quiz_ask
        JMP   redraw_all

; Game: a new game, the score back to 0.
; Scratch: all.
key_game:
        CALL  quiz_score_clear
        JMP   key_que

; The score back to 0.
; Scratch: none.
quiz_score_clear:
        LDB0  EDBANK
        CLRF  QZRIGHT
        CLRF  QZRIGHT + 1
        CLRF  QZASKED
        CLRF  QZASKED + 1
        RET

; A key while a question is shown or answered.
; Scratch: all.
quiz_key:
        LDA   KEY
        JEQI  K_QUE, key_que
        JEQI  K_GAME, key_game
        LDA   MODE
        JEQI  MODE_QUIZEND, qk_answered
        LDA   KEY
        JLEI  9, qk_digit
        JEQI  K_BS, qk_bs
        JEQI  K_EQUALS, quiz_check
        JMP   redraw_all
qk_answered:                           ; "=" asks the next question
        LDA   KEY
        JEQI  K_EQUALS, key_que
        JMP   redraw_all
qk_digit:
        LDA   QZLEN                    ; three digits at most
        ADDI  2
        JGE   TOKLEN, qk_add
        JMP   redraw_all
qk_add:
        LDA   KEY
        CALL  append_token
        JMP   redraw_all
qk_bs:
        LDA   TOKLEN
        JEQ   QZLEN, redraw_all
        DECF  TOKLEN
        JMP   redraw_all

; Compares the answer typed with the one expected, counts it and shows the verdict.
; Scratch: all.
quiz_check:
        LDA   TOKLEN
        JEQ   QZLEN, redraw_all        ; nothing typed yet
        CLRF  T4                       ; T4: the answer typed; T5 bit 0: more than 255
        CLRF  T5
        LDA   QZLEN
        STA   T3                       ; T3: next digit
qc_digit:
        LDA   T3
        JEQ   TOKLEN, qc_compare
        LDA   T4                       ; T4 := T4 x 10 + digit
        JGEI  26, qc_big
        STA   T2
        ADDA  T2
        ADDA  T2
        ADDA  T2
        ADDA  T2                       ; 5 x T4
        STA   T2
        ADDA  T2
        STA   T4
        LDA   T3
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   IND0
        ADDF  T4
        JBS   STATUS, CY, qc_big
        INCF  T3
        JMP   qc_digit
qc_big:
        BSET  T5, 0
qc_compare:
        LDB0  EDBANK
        MOVLF G_WRONG, T2              ; T2: the verdict
        JBS   T5, 0, qc_count
        LDA   T4
        JEQ   QZANS, qc_right
        JMP   qc_count
qc_right:
        MOVLF G_RIGHT, T2
qc_count:
        LDA   QZASKED                  ; the score stops counting at 999 questions
        XORI  0x09
        STA   T3
        LDA   QZASKED + 1
        XORI  0x99
        ORA   T3
        JBS   STATUS, Z, qc_score
        COUNTUP QZASKED
        LDA   T2
        JEQI  G_WRONG, qc_score
        COUNTUP QZRIGHT
qc_score:
        MOVLF FMT, FMT_DST             ; result line: "3 sur 4"
        CLRF  FMT_LEN
        LDI   QZRIGHT
        CALL  put_count
        LDT0  LOW(msg_sur * 2)
        LDT1  HIGH(msg_sur * 2)
        LDT2  UPPER(msg_sur * 2)
        CALL  load_message
        MOVLF MSG, T3
        LDA   RL_LEN
        STA   CNT2
qc_copy:
        LDA   T3
        STA   PTR0
        LDA   IND0
        CALL  put_token
        INCF  T3
        DJNZF CNT2, qc_copy
        LDI   QZASKED
        CALL  put_count
        LDA   FMT_LEN
        STA   FMTLEN
        LDA   QZLEN                    ; entry line: the question and its answer on the
        STA   TOKLEN                   ; right, the verdict in the first cell
        CALL  quiz_tokens_at_end
        LDB0  EDBANK
        LDA   QZANS
        CALL  put_byte
        CALL  quiz_tokens_done
        CLRF  BANK1
        MOVLF TOK + 10, PTR1
        CLRF  BANK2
        LDA   TOKLEN
        STA   CNT
        ADDI  TOK - 1
        STA   PTR2
        CALL  copy_n
        LDA   TOKLEN                   ; blanks before them, at most nine tokens
        SUBI  10
        STA   CNT
        LDI   G_BLANK
        REP   CNT
        STA   IND1
        LDA   T2
        STA   IND1
        MOVLF 11, TOKLEN
        MOVLF MODE_QUIZEND, MODE
        JMP   redraw_all


; Asks a question at random: a + b (1-50 each), a - b (b up to a, a up to 99), a x b
; (tables of 1 to 10) or a / b (a whole quotient from 1 to 10, b from 1 to 10).
; Scratch: T0, T1, T2, T3, T4, T5, CNT2, CNT3.
quiz_ask:
        MOVLF MODE_QUIZ, MODE
        CLRF  TOKLEN
        CLRF  CTAIL
        CLRF  FMTLEN                   ; the result line stays empty until the answer
        BCLR  FLAGS, F_QR
        BCLR  FLAGS, F_QRLONG
        CALL  quiz_tokens_at_end
        LDI   4
        CALL  random_below
        JEQI  1, qa_minus
        JEQI  2, qa_times
        JEQI  3, qa_divide
        LDI   50                       ; a + b
        CALL  random_below
        ADDI  1
        STA   T4
        LDI   50
        CALL  random_below
        ADDI  1
        STA   T5
        ADDA  T4
        STA   T2
        LDI   TK_PLUS
        JMP   qa_write
qa_minus:
        LDI   99
        CALL  random_below
        ADDI  1
        STA   T4
        ADDI  1
        CALL  random_below
        STA   T5
        LDA   T5
        SUBA  T4                       ; A := T4 - T5
        JMP   qa_minus_done
qa_times:
        CALL  random_table
        STA   T4
        CALL  random_table
        STA   T5
        CALL  times_t4_t5
        LDI   TK_TIMES
        JMP   qa_write
qa_divide:
        CALL  random_table             ; the quotient
        STA   T4
        CALL  random_table
        STA   T5
        CALL  times_t4_t5              ; T2 := dividend
        LDA   T4
        XCH   T2                       ; a / b = answer: T4 := dividend, T2 := quotient
        STA   T4
        LDI   TK_DIV
        JMP   qa_write
qa_minus_done:
        STA   T2
        LDI   TK_MINUS
qa_write:                              ; T4 op T5 "=", answer T2
        STA   T3
        LDB0  EDBANK
        LDA   T2
        STA   QZANS
        LDA   T4
        CALL  put_byte
        LDA   T3
        CALL  put_token
        LDA   T5
        CALL  put_byte
        LDI   G_EQ
        CALL  put_token
        CALL  quiz_tokens_done
        LDA   TOKLEN
        STA   QZLEN
        RET

; T2 := T4 x T5 (a product of two numbers up to 10).
; Scratch: T2, CNT2.
times_t4_t5:
        CLRF  T2
        LDA   T5
        STA   CNT2
tt_loop:
        LDA   T4
        ADDF  T2
        DJNZF CNT2, tt_loop
        RET

; A := a random number from 1 to 10.
; Scratch: T0, CNT2, CNT3.
random_table:
        LDI   10
        CALL  random_below
        ADDI  1
        RET

; put_token and put_byte write into the entry from its end: FMT_DST and FMT_LEN are set
; up by quiz_tokens_at_end, and TOKLEN takes the tokens written in quiz_tokens_done.
; Scratch: none.
quiz_tokens_at_end:
        LDA   TOKLEN
        ADDI  TOK
        STA   FMT_DST
        CLRF  FMT_LEN
        RET
; TOKLEN takes the tokens written since quiz_tokens_at_end.
; Scratch: none.
quiz_tokens_done:
        LDA   FMT_LEN
        ADDF  TOKLEN
        RET

; Writes token A at bank 0 address FMT_DST, then steps FMT_DST and FMT_LEN on.
; Scratch: T0.
put_token:
        STA   T0
        LDA   FMT_DST
        STA   PTR0
        LDB0  0
        LDA   T0
        STA   IND0
        INCF  FMT_DST
        INCF  FMT_LEN
        RET

; Writes the number A (0-255) in decimal digits with put_token.
; Scratch: T0, T1, CNT2, CNT3.
put_byte:
        STA   T1                       ; T1: what is left
        CLRF  CNT3                     ; CNT3 bit 0: a digit was written
        LDI   100
        CALL  pb_digit
        LDI   10
        CALL  pb_digit
        BSET  CNT3, 0                  ; the units always
        LDI   1
; Writes the digit of weight A of T1 with put_digit; T1 keeps what is left.
; Scratch: T0, T1, CNT2, CNT3.
pb_digit:
        STA   CNT2
        CLRF  T0
pb_count:
        LDA   T1
        JGE   CNT2, pb_sub
        LDA   T0
        JMP   put_digit
pb_sub:
        LDA   CNT2
        SUBF  T1
        INCF  T0
        JMP   pb_count

; Writes the quiz count at bank 23 address A (three BCD digits in two bytes, high first)
; with put_token, without its leading zeros.
; Scratch: T0, T1, CNT2, CNT3.
put_count:
        STA   PTR0
        LDB0  EDBANK
        LDA   IND0
        STA   T1                       ; T1: the hundreds
        INCF  PTR0
        LDA   IND0
        STA   CNT2                     ; CNT2: the tens and the units
        CLRF  CNT3
        LDA   T1
        CALL  put_digit
        LDHN  CNT2
        CALL  put_digit
        BSET  CNT3, 0                  ; the units always
        LDLN  CNT2
; Writes digit A with put_token, none for a leading zero (CNT3 bit 0 clear until a digit
; is written).
; Scratch: T0, CNT3.
put_digit:
        ANDI  0xFF
        JBC   STATUS, Z, pd_write
        JBC   CNT3, 0, pd_skip
pd_write:
        BSET  CNT3, 0
        JMP   put_token
pd_skip:
        RET

; A := a random number from 0 to A - 1 (A from 1 to 255): sixteen steps of the shift
; register, so that all its bits are new, its two bytes mixed and reduced.
; Scratch: T0, CNT2, CNT3.
random_below:
        STA   CNT2
        LDB0  EDBANK
        MOVLF 16, CNT3
rb_step:
        CALL  random_step
        DJNZF CNT3, rb_step
        LDA   SEEDL
        XORA  SEEDH
        STA   T0
rb_mod:
        LDA   T0
        JGE   CNT2, rb_sub
        RET
rb_sub:
        LDA   CNT2
        SUBF  T0
        JMP   rb_mod

; Every key stirs the time of its press into the shift register, so each session asks
; other questions.
; Scratch: none.
random_stir:
        LDB0  EDBANK
        LDA   TICKS
        XORF  SEEDL
        CALL  random_step
        LDA   SEEDL
        ORA   SEEDH
        JBC   STATUS, Z, rs_done
        MOVLF 1, SEEDL                 ; never all zeros: the register would stay there
        RET

; One step of the 16-bit shift register (taps 16, 14, 13, 11). BANK0 = EDBANK.
; Scratch: none.
random_step:
        BCLR  STATUS, CY
        RRCF  SEEDH
        RRCF  SEEDL
        JBC   STATUS, CY, rs_done
        LDI   0xB4
        XORF  SEEDH
rs_done:
        RET
