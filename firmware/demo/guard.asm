; Guard slots: the digits of a value beyond those shown.
;
; Results and the memory keep all their digits; the display rounds them. A key that types
; such a value into the entry (an operator after a result, MRC, Op) types it as shown and
; keeps the whole value in a guard slot (bank 31), with the tokens typed and their
; position. Evaluation takes the whole value wherever those tokens still stand, unchanged
; and alone as a number, at that position; typed over, they are a number like any other.
; A new entry frees every slot; the history keeps them with its entries.

        .equ  GSLOT0,      0x80        ; the first slot
        .equ  GSLOTEND,    0x80 + GSLOTS * GSIZE

; Every slot free.
; Scratch: none.
guard_clear:
        LDB0  GUARDBANK
        LDI   G_FREE
        STA   GSLOT0 + G_POS
        STA   GSLOT0 + GSIZE + G_POS
        STA   GSLOT0 + 2 * GSIZE + G_POS
        RET

; Keeps RA in a free slot for the FMT_LEN tokens at INS, about to be typed at the entry's
; end (with no slot free, they are typed alone).
; Scratch: T0, CNT.
guard_keep:
        LDB0  GUARDBANK
        MOVLF GSLOT0, T0               ; T0: the slot
gk_find:
        LDA   T0
        STA   PTR0
        LDA   IND0
        JEQI  G_FREE, gk_take
        LDA   T0
        ADDI  GSIZE
        STA   T0
        JEQI  GSLOTEND, gk_done
        JMP   gk_find
gk_take:
        LDA   TOKLEN                   ; position and count
        STA   IND0
        LDA   T0
        ADDI  G_LEN
        STA   PTR0
        LDA   FMT_LEN
        STA   IND0
        STA   CNT
        LDI   GUARDBANK                ; the tokens
        STA   BANK1
        LDA   T0
        ADDI  G_TOKENS - 1
        ADDA  FMT_LEN
        STA   PTR1
        CLRF  BANK2
        LDA   FMT_LEN
        ADDI  INS - 1
        STA   PTR2
        CALL  copy_n
        LDI   GUARDBANK                ; the value
        STA   BANK1
        LDA   T0
        ADDI  G_VALUE + 15
        STA   PTR1
        PTR2AT NUMBANK, RA + 15
        JMP   copy16
gk_done:
        RET

; When a slot's tokens stand at EPOS and make the whole number there: RA := the slot's
; value (a decimal), EPOS past the tokens and CY set; F_ERR too in a fraction calculation,
; which takes only numbers typed exactly. CY clear otherwise.
; Scratch: T0, T1, CNT.
guard_match:
        MOVLF GSLOT0, T0
gm_slot:
        LDB0  GUARDBANK
        LDA   T0
        STA   PTR0
        LDA   IND0
        JEQ   EPOS, gm_found
gm_next:
        LDA   T0
        ADDI  GSIZE
        STA   T0
        JEQI  GSLOTEND, gm_none
        JMP   gm_slot
gm_found:
        LDA   T0                       ; T1 := the position after the tokens, in the entry
        ADDI  G_LEN
        STA   PTR0
        LDA   IND0
        STA   CNT
        ADDA  EPOS
        STA   T1
        JLE   TOKLEN, gm_tokens
        JMP   gm_next
gm_tokens:
        LDI   GUARDBANK                ; the same tokens, from the last one back
        STA   BANK1
        LDA   T0
        ADDI  G_TOKENS - 1
        ADDA  CNT
        STA   PTR1
        CLRF  BANK2
        LDA   T1
        ADDI  TOK - 1
        STA   PTR2
gm_token:
        LDA   IND1
        XORA  IND2
        JBC   STATUS, Z, gm_next
        DJNZF CNT, gm_token
        LDA   T1                       ; and no more of the number after them
        JEQ   TOKLEN, gm_take
        ADDI  TOK
        STA   PTR0
        LDB0  0
        LDA   IND0
        JLEI  9, gm_next
        JEQI  TK_POINT, gm_next
        JEQI  TK_FRAC, gm_next
gm_take:
        LDA   T1
        STA   EPOS
        PTR1AT NUMBANK, RA + 15
        LDI   GUARDBANK
        STA   BANK2
        LDA   T0
        ADDI  G_VALUE + 15
        STA   PTR2
        CALL  copy16
        CALL  ra_den1
        JBC   FRF, FR_EVAL, gm_value
        BSET  FLAGS, F_ERR
gm_value:
        BSET  STATUS, CY
        RET
gm_none:
        BCLR  STATUS, CY
        RET

; Before a key acts left of the cursor: the slots of the tokens set aside (from the
; cursor on) count from the cursor, marked G_ASIDE.
; Scratch: T0.
guard_aside:
        LDA   ASIDE                    ; T0: the cursor's position
        SUBA  TOKLEN
        STA   T0
        LDB0  GUARDBANK
        MOVLF GSLOT0 + G_POS, PTR0
ga_slot:
        LDA   IND0
        JEQI  G_FREE, ga_next
        JGE   T0, ga_mark
        JMP   ga_next
ga_mark:
        LDA   T0
        SUBA  IND0
        ORI   1 << G_ASIDE
        STA   IND0
ga_next:
        LDA   PTR0
        ADDI  GSIZE
        STA   PTR0
        JEQI  GSLOTEND + G_POS, ga_done
        JMP   ga_slot
ga_done:
        RET

; After it: those slots count from the entry's start again, the tokens set aside coming
; back after the TOKLEN tokens left of the cursor.
; Scratch: none.
guard_back:
        LDB0  GUARDBANK
        MOVLF GSLOT0 + G_POS, PTR0
gb_slot:
        LDA   IND0
        JEQI  G_FREE, gb_next
        JBC   IND0, G_ASIDE, gb_next
        ANDI  (1 << G_ASIDE) - 1
        ADDA  TOKLEN
        STA   IND0
gb_next:
        LDA   PTR0
        ADDI  GSIZE
        STA   PTR0
        JEQI  GSLOTEND + G_POS, gb_done
        JMP   gb_slot
gb_done:
        RET

; The history's copy of the slots of entry A (0-7), or with A = KEPTGUARD the copy kept
; with the entry for a key: IND1 and IND2 reach the last bytes of the copy and of the slots
; (BANK1 and BANK2, swapped to copy them back); CNT their size.
; Scratch: CNT.
guard_history:
        ADDI  HGUARDBANK
        STA   BANK1
        LDI   GUARDBANK
        STA   BANK2
        MOVLF GSLOTEND - 1, PTR1
        MOVLF GSLOTEND - 1, PTR2
        MOVLF GSLOTS * GSIZE, CNT
        RET
