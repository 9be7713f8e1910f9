; Display: two text lines of 11 character cells on the LCD.
;
; Cell k (0-10) uses LCD columns 6k+1 .. 6k+5; the columns 6k between cells carry the
; decimal points. The entry line uses dot rows 1-7 (page 0 bits 1-7), the result line
; dot rows 10-16 (page 1 bits 2-7 and page 2 bit 0). A decimal point is the separator
; dot of the line's bottom row plus its comma tail (rows 7-8, or rows 16-17).
; Indicators: row 0 column 0 left arrow, row 0 column 66 right arrow, row 0 column 2 the
; diamond (a key was refused), row 0 column 27 "M", row 14 column 0 the minus sign of the
; result line, row 17 column 0 the quotient/remainder bar.
;
; The panel is composed in banks 28-30 (one per LCD page) and then copied to the LCD in
; one go, so that a display refresh never meets it blank or half drawn.

; Redraws the whole display from the calculator state.
; Scratch: T0, T1, T4, CNT, CNT3.
redraw_all:
        LDB0  EDBANK
        CLRF  BUSYT                    ; from now on the interrupt leaves the LCD alone
        CALL  clear_panel
        BCLR  FLAGS, F_LARROW
        BCLR  MODE2, M2_RARROW
        BCLR  FLAGS, F_MINUS2
        TSTF  MSGT
        JBC   STATUS, Z, rd_message
        ; entry line: right-aligned, the cursor in the last cell while editing
        CLRF  RL_LINE
        MOVLF TOK, RL_PTR
        LDA   TOKLEN
        STA   RL_LEN
        CLRF  RL_MIN
        MOVLF 10, RL_CELL
        LDA   MODE
        JEQI  MODE_EDIT, rd_edit
        JEQI  MODE_QUIZ, rd_edit
        JBS   FLAGS, F_QRLONG, rd_quotient
        TSTF  CTAIL                    ; a result seen from one of its tokens on
        JBC   STATUS, Z, rd_window
        JMP   rd_entry
rd_quotient:
        MOVLF FMT, RL_PTR              ; a long quotient takes the entry line
        LDA   FMTLEN
        STA   RL_LEN
        JMP   rd_entry
rd_edit:
        TSTF  CTAIL
        JBS   STATUS, Z, rd_end
rd_window:
        CALL  cursor_window            ; the cursor within the entry: no cell after it
        JMP   rd_entry
rd_end:
        MOVLF 9, RL_CELL
rd_entry:
        JBS   MODE2, M2_FIXW, rd_fixe
        CALL  render_line
        LDA   MODE
        JEQI  MODE_EDIT, rd_cursor
        JEQI  MODE_QUIZ, rd_cursor
        JMP   rd_result
rd_cursor:
        CALL  draw_cursor
        JMP   rd_result
rd_fixe:
        LDT0  LOW(msg_fixe * 2)        ; Fixe waits for its digit
        LDT1  HIGH(msg_fixe * 2)
        LDT2  UPPER(msg_fixe * 2)
        CALL  load_message
        MOVLF 9, RL_CELL               ; left of the cursor
        CALL  render_line
rd_result:
        MOVLF 1, RL_LINE
        CLRF  RL_MIN
        MOVLF 10, RL_CELL
        LDA   MODE
        JEQI  MODE_ERROR, rd_error
        JBS   FLAGS, F_QR, rd_qr
        MOVLF FMT, RL_PTR
        LDA   FMTLEN
        STA   RL_LEN
        CALL  render_line
        JMP   indicators
rd_qr:
        ; quotient on the left half of the bar, remainder on the right half; a quotient
        ; too long for it is on the entry line and the remainder fills this line
        JBS   FLAGS, F_QRLONG, rd_qrlong
        MOVLF FMT, RL_PTR
        LDA   FMTLEN
        STA   RL_LEN
        MOVLF 5, RL_CELL
        CALL  render_line
        MOVLF 6, RL_MIN
rd_qrlong:
        MOVLF FMT2, RL_PTR
        LDA   FMT2LEN
        STA   RL_LEN
        MOVLF 10, RL_CELL
        CALL  render_line
        LDB0  PANELBANK + 2
        BSET  PANELEND, 1              ; row 17: quotient/remainder bar
        JMP   indicators
rd_error:
        LDT0  LOW(msg_error * 2)
        LDT1  HIGH(msg_error * 2)
        LDT2  UPPER(msg_error * 2)
        CALL  load_message
        CALL  render_line
        JMP   indicators
rd_message:
        ; "indisponible", split over the two lines
        CLRF  RL_LINE
        CLRF  RL_MIN
        MOVLF 10, RL_CELL
        LDT0  LOW(msg_unavail1 * 2)
        LDT1  HIGH(msg_unavail1 * 2)
        LDT2  UPPER(msg_unavail1 * 2)
        CALL  load_message
        CALL  render_line
        MOVLF 1, RL_LINE
        MOVLF 10, RL_CELL
        LDT0  LOW(msg_unavail2 * 2)
        LDT1  HIGH(msg_unavail2 * 2)
        LDT2  UPPER(msg_unavail2 * 2)
        CALL  load_message
        CALL  render_line
indicators:
        LDB0  PANELBANK
        JBC   FLAGS, F_MEM, ind_arrow
        BSET  PANELEND - 27, 0         ; "M"
ind_arrow:
        JBC   FLAGS, F_LARROW, ind_right
        BSET  PANELEND, 0              ; left arrow: the entry goes on to the left
ind_right:
        JBC   MODE2, M2_RARROW, ind_refused
        BSET  PANELEND - 66, 0         ; right arrow: and to the right
ind_refused:
        JBC   MODE2, M2_REFUSED, ind_minus
        BCLR  MODE2, M2_REFUSED        ; shown once, until the next drawing
        BSET  PANELEND - 2, 0          ; diamond: a key was refused
ind_minus:
        JBC   FLAGS, F_MINUS2, flush_panel
        LDB0  PANELBANK + 1
        BSET  PANELEND, 6              ; row 14: minus sign of the result line
; Copies the panel composed to the LCD, a page at a time.
; Scratch: CNT.
flush_panel:
        MOVLF PANELBANK + 2, BANK2     ; page 2 first: the last step of each page leaves
fp_page:                               ; BANK2 at the page before
        LDA   BANK2
        ADDI  -PANELBANK
        STA   LCDPAGE
        CLRF  LCDADR
        MOVLF PANELEND, PTR2
        MOVLF LCDCOLS, CNT
        REP   CNT
        LDR   LCDDAT, IND2
        LDA   BANK2
        JEQI  PANELBANK - 1, fp_done
        JMP   fp_page
fp_done:
        RET

; Copies a message (length byte, then glyph codes, from the table pointer) into MSG
; and points the line renderer at it.
; Scratch: T0, CNT.
load_message:
        TBLRI T0
        LDA   T0
        STA   RL_LEN
        STA   CNT
        MOVLF MSG, PTR0
        LDB0  0
lm_loop:
        TBLRI IND0
        INCF  PTR0
        DJNZF CNT, lm_loop
        MOVLF MSG, RL_PTR
        RET

; Clears the panel composed (pages 0-2, the 67 columns).
; Scratch: CNT.
clear_panel:
        MOVLF PANELBANK + 2, BANK1     ; as flush_panel goes
cp_page:
        MOVLF PANELEND, PTR1
        MOVLF LCDCOLS, CNT
        REP   CNT
        CLRF  IND1
        LDA   BANK1
        JEQI  PANELBANK - 1, cp_done
        JMP   cp_page
cp_done:
        RET

; Cursor cell of the entry line, lit or dark by the blink phase. Within the entry the
; cursor takes the place of its token while lit (the line was drawn just before).
; Scratch: T0, T1, CNT.
draw_cursor:
        CLRF  RL_LINE
        MOVLF 10, RL_CELL
        CLRF  DC_POINT
        MOVLF G_BLANK, DC_GLYPH
        TSTF  CTAIL
        JBS   STATUS, Z, dcu_phase
        JBC   FLAGS, F_BLINK, dc_ret
        LDA   CCELL
        STA   RL_CELL
dcu_phase:
        JBC   FLAGS, F_BLINK, dcu_draw
        MOVLF G_CURSOR, DC_GLYPH
dcu_draw:
        JMP   draw_cell

; Draws RL_LEN tokens from bank 0 address RL_PTR on line RL_LINE, the last one in cell
; RL_CELL and the others leftwards, never left of RL_MIN (F_LARROW tells they did not
; all fit). A point lights the separator after the cell before it. On the result line a
; (-) token is the panel's minus sign, not a glyph.
; Scratch: T0, T1, T4, CNT, CNT3.
render_line:
        CLRF  DC_POINT
        LDA   RL_LEN
        JBS   STATUS, Z, rl_done
        STA   CNT3
        ADDA  RL_PTR
        ADDI  -1
        STA   T4                       ; T4: token to draw
rl_loop:
        LDA   T4
        STA   PTR0
        LDB0  0
        LDA   IND0
        STA   DC_GLYPH
        JEQI  TK_POINT, rl_point
        JEQI  TK_NEG, rl_neg
rl_draw:
        JBS   RL_CELL, 7, rl_clip      ; ran past cell 0
        LDA   RL_CELL
        JGE   RL_MIN, rl_fits
rl_clip:
        BSET  FLAGS, F_LARROW
        RET
rl_fits:
        CALL  draw_cell
        CLRF  DC_POINT
        DECF  RL_CELL
rl_next:
        DECF  T4
        DJNZF CNT3, rl_loop
rl_done:
        RET
rl_point:
        BSET  DC_POINT, 0
        JMP   rl_next
rl_neg:
        JBC   RL_LINE, 0, rl_draw
        BSET  FLAGS, F_MINUS2
        JMP   rl_next

; Draws glyph DC_GLYPH in cell RL_CELL of line RL_LINE, and the point after it when
; DC_POINT bit 0 is set, into the panel composed.
; Scratch: T0, T1, CNT.
draw_cell:
        CELLCOL RL_CELL, T0
        STA   DC_COL
        GLYPHAT DC_GLYPH, T0
        MOVLF 5, CNT
        JBS   RL_LINE, 0, dc_line2
        MOVLF PANELBANK, BANK1         ; entry line: glyph rows -> page 0 bits 1-7
        CALL  dc_column
dc_col1:
        TBLRI T0
        LDA   T0
        ADDA  T0
        STA   IND1
        DJNZF CNT, dc_col1
        JBC   DC_POINT, 0, dc_ret
        BSET  IND1, 7                  ; row 7: point, in the column after the glyph
        MOVLF PANELBANK + 1, BANK1
        CALL  dc_column
        ADDI  -5
        STA   PTR1
        BSET  IND1, 0                  ; row 8: comma tail
dc_ret:
        RET
dc_line2:
        MOVLF PANELBANK + 1, BANK1     ; result line: glyph rows 0-5 -> page 1 bits 2-7
        CALL  dc_column
dc_col2:
        TBLRI T0
        LDA   T0
        ADDA  T0
        STA   T1
        ADDA  T1
        STA   IND1
        DJNZF CNT, dc_col2
        LDA   TBL0                     ; back to the first column of the glyph
        ADDI  -5
        STA   TBL0
        JBS   STATUS, CY, dc_row6
        DECF  TBL1
dc_row6:
        MOVLF PANELBANK + 2, BANK1     ; glyph row 6 -> page 2 bit 0
        CALL  dc_column
        MOVLF 5, CNT
dc_col3:
        TBLRI T0
        LDI   0
        JBC   T0, 6, dc_low
        LDI   1
dc_low:
        STA   IND1
        DJNZF CNT, dc_col3
        JBC   DC_POINT, 0, dc_ret
        LDI   0x03                     ; rows 16-17: point and comma tail
        ORF   IND1
        RET
; PTR1 := the panel's byte of column DC_COL (A too), in the page BANK1 selects.
; Scratch: none.
dc_column:
        LDA   DC_COL
        SUBI  PANELEND
        STA   PTR1
        RET

; ---------------------------------------------------------------- busy sign
; The timer interrupt times the key being handled: handle_key sets BUSYT to 1, the drawing
; of the display sets it back to 0. From half a second on, the interrupt clears the result
; line and shows the busy sign there, one cell further left every 250 ms. It draws on the
; LCD itself: while BUSYT is not 0 the main loop draws nothing.

; Timer interrupt: BUSYT one tick on; the busy sign shown, or moved. BANK0 = EDBANK.
; Scratch: none.
busy_tick:
        TSTF  BUSYT
        JBS   STATUS, Z, bt_done
        LDA   BUSYT
        JGEI  BUSY_TICKS, bt_shown
        INCF  BUSYT
bt_done:
        RET
bt_shown:
        JEQI  BUSY_TICKS + 1, bt_move
        INCF  BUSYT                    ; BUSY_TICKS + 1: the sign is shown
        CALL  busy_clear
        MOVLF 10, BUSYC
        JMP   bt_draw
bt_move:
        TSTF  TICKS                    ; every 250 ms
        JBC   STATUS, Z, bt_done
        LDI   G_BLANK
        CALL  isr_glyph
        DECF  BUSYC
        JBC   BUSYC, 7, bt_draw
        MOVLF 10, BUSYC                ; past cell 0: from the right again
bt_draw:
        LDI   G_BUSY
        JMP   isr_glyph

; Timer interrupt: clears the result line on the LCD with its points, minus sign and
; quotient bar (page 1 keeps rows 8 and 9, the entry line's comma tails).
; Scratch: none.
busy_clear:
        MOVLF 1, LCDPAGE
        CLRF  LCDADR
        MOVLF LCDCOLS, ISR_DRV
        LDI   0x03
        REP   ISR_DRV
        ANDF  LCDDAT
        MOVLF 2, LCDPAGE
        CLRF  LCDADR
        MOVLF LCDCOLS, ISR_DRV
        REP   ISR_DRV
        CLRF  LCDDAT
        RET

; Timer interrupt: draws glyph A in cell BUSYC of the result line, on the LCD (as
; draw_cell does in the panel); the table pointer is kept. BANK0 = EDBANK.
; Scratch: none.
isr_glyph:
        STA   ISR_NEW
        STR   TBL0, ISR_TBL
        STR   TBL1, ISR_TBL + 1
        STR   TBL2, ISR_TBL + 2
        CELLCOL BUSYC, ISR_POS
        STA   ISR_POS                  ; ISR_POS: the first column
        GLYPHAT ISR_NEW, ISR_KP
        MOVLF 1, LCDPAGE               ; glyph rows 0-5 -> page 1 bits 2-7
        LDA   ISR_POS
        STA   LCDADR
        MOVLF 5, ISR_DRV
ig_col1:
        TBLRI ISR_KP
        LDA   ISR_KP
        ADDA  ISR_KP
        STA   ISR_KP
        ADDA  ISR_KP
        STA   LCDDAT
        DJNZF ISR_DRV, ig_col1
        LDA   TBL0                     ; back to the first column of the glyph
        ADDI  -5
        STA   TBL0
        JBS   STATUS, CY, ig_row6
        DECF  TBL1
ig_row6:
        MOVLF 2, LCDPAGE               ; glyph row 6 -> page 2 bit 0
        LDA   ISR_POS
        STA   LCDADR
        MOVLF 5, ISR_DRV
ig_col2:
        TBLRI ISR_KP
        LDI   0
        JBC   ISR_KP, 6, ig_low
        LDI   1
ig_low:
        STA   LCDDAT
        DJNZF ISR_DRV, ig_col2
        LDR   TBL0, ISR_TBL
        LDR   TBL1, ISR_TBL + 1
        LDR   TBL2, ISR_TBL + 2
        RET
