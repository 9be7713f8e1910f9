; Display: two text lines of 11 character cells on the LCD.
;
; Cell k (0-10) uses LCD columns 6k+1 .. 6k+5; the columns 6k between cells carry the
; decimal points. The entry line uses dot rows 1-7 (page 0 bits 1-7), the result line
; dot rows 10-16 (page 1 bits 2-7 and page 2 bit 0). A decimal point is the separator
; dot of the line's bottom row plus its comma tail (rows 7-8, or rows 16-17).
; Indicators: row 0 column 0 left arrow, row 0 column 27 "M", row 14 column 0 the
; minus sign of the result line, row 17 column 0 the quotient/remainder bar.

; Redraws the whole display from the calculator state.
; Scratch: T0, T1, T4, CNT, CNT3.
redraw_all:
        CALL  clear_lcd
        BCLR  FLAGS, F_LARROW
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
        JBC   FLAGS, F_QRLONG, rd_entry
        MOVLF FMT, RL_PTR              ; a long quotient takes the entry line
        LDA   FMTLEN
        STA   RL_LEN
        JMP   rd_entry
rd_edit:
        TSTF  CTAIL
        JBS   STATUS, Z, rd_end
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
        MOVLF 2, LCDPAGE
        CLRF  LCDADR
        BSET  LCDDAT, 1                ; row 17: quotient/remainder bar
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
        CLRF  LCDPAGE
        JBC   FLAGS, F_MEM, ind_arrow
        MOVLF 27, LCDADR
        BSET  LCDDAT, 0                ; "M"
ind_arrow:
        JBC   FLAGS, F_LARROW, ind_minus
        CLRF  LCDADR
        BSET  LCDDAT, 0                ; left arrow: the entry goes on to the left
ind_minus:
        JBC   FLAGS, F_MINUS2, ind_done
        MOVLF 1, LCDPAGE
        CLRF  LCDADR
        BSET  LCDDAT, 6                ; row 14: minus sign of the result line
ind_done:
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

; Clears LCD pages 0-2 (the 67 panel columns).
; Scratch: CNT.
clear_lcd:
        CLRF  LCDPAGE
cl_page:
        CLRF  LCDADR
        MOVLF 67, CNT
        REP   CNT
        CLRF  LCDDAT
        INCF  LCDPAGE
        LDA   LCDPAGE
        JEQI  3, cl_done
        JMP   cl_page
cl_done:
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
; DC_POINT bit 0 is set.
; Scratch: T0, T1, CNT.
draw_cell:
        LDA   RL_CELL                  ; column := 6 x cell + 1
        STA   T0
        ADDA  T0
        STA   T1
        ADDA  T1
        ADDA  T1
        ADDI  1
        STA   DC_COL
        LDA   DC_GLYPH                 ; table pointer := font + 6 x glyph, the font
        STA   T0                       ; starting on a 256-byte boundary
        ADDA  T0
        ADDA  T0
        STA   TBL0                     ; 3 x glyph, doubled with the carry into TBL1
        LDT1  HIGH(font * 2)
        LDT2  UPPER(font * 2)
        BCLR  STATUS, CY
        RLCF  TBL0
        JBC   STATUS, CY, dc_addr
        INCF  TBL1
dc_addr:
        LDA   DC_COL
        STA   LCDADR
        MOVLF 5, CNT
        JBS   RL_LINE, 0, dc_line2
        CLRF  LCDPAGE                  ; entry line: glyph rows -> page 0 bits 1-7
dc_col1:
        TBLRI T0
        LDA   T0
        ADDA  T0
        STA   LCDDAT
        DJNZF CNT, dc_col1
        JBC   DC_POINT, 0, dc_ret
        LDA   DC_COL
        ADDI  5
        STA   T1
        STA   LCDADR
        BSET  LCDDAT, 7                ; row 7: point
        MOVLF 1, LCDPAGE
        LDA   T1
        STA   LCDADR
        BSET  LCDDAT, 0                ; row 8: comma tail
dc_ret:
        RET
dc_line2:
        MOVLF 1, LCDPAGE               ; result line: glyph rows 0-5 -> page 1 bits 2-7
dc_col2:
        TBLRI T0
        LDA   T0
        ADDA  T0
        STA   T1
        ADDA  T1
        STA   LCDDAT
        DJNZF CNT, dc_col2
        LDA   TBL0                     ; back to the first column of the glyph
        ADDI  -5
        STA   TBL0
        JBS   STATUS, CY, dc_row6
        DECF  TBL1
dc_row6:
        MOVLF 2, LCDPAGE               ; glyph row 6 -> page 2 bit 0
        LDA   DC_COL
        STA   LCDADR
        MOVLF 5, CNT
dc_col3:
        TBLRI T0
        LDI   0
        JBC   T0, 6, dc_low
        LDI   1
dc_low:
        STA   LCDDAT
        DJNZF CNT, dc_col3
        JBC   DC_POINT, 0, dc_ret
        LDA   DC_COL
        ADDI  5
        STA   LCDADR
        LDI   0x03                     ; rows 16-17: point and comma tail
        ORF   LCDDAT
        RET
