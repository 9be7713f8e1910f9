; Tables in program memory, read with the table pointer (byte address = 2 x word address).

; ---------------------------------------------------------------- font
; 5 x 7 dots per character: one byte per dot column, bit 0 the top row; each glyph takes
; three words (five column bytes and a pad byte), so glyph g starts at byte 6 x g. The
; font starts on a 256-byte boundary and has room for 85 glyphs before the key map.
.macro GLYPH c0, c1, c2, c3, c4
        .word \c0 | \c1 << 8, \c2 | \c3 << 8, \c4
.endm

        .org  0x1000
font:
;  0 '0' digit 0
;         ###
;        #   #
;        #  ##
;        # # #
;        ##  #
;        #   #
;         ###
        GLYPH   0x3E, 0x51, 0x49, 0x45, 0x3E   ; '0'

;  1 '1' digit 1
;          #
;         ##
;          #
;          #
;          #
;          #
;         ###
        GLYPH   0x00, 0x42, 0x7F, 0x40, 0x00   ; '1'

;  2 '2' digit 2
;         ###
;        #   #
;            #
;           #
;          #
;         #
;        #####
        GLYPH   0x42, 0x61, 0x51, 0x49, 0x46   ; '2'

;  3 '3' digit 3
;        #####
;           #
;          #
;           #
;            #
;        #   #
;         ###
        GLYPH   0x21, 0x41, 0x45, 0x4B, 0x31   ; '3'

;  4 '4' digit 4
;           #
;          ##
;         # #
;        #  #
;        #####
;           #
;           #
        GLYPH   0x18, 0x14, 0x12, 0x7F, 0x10   ; '4'

;  5 '5' digit 5
;        #####
;        #
;        ####
;            #
;            #
;        #   #
;         ###
        GLYPH   0x27, 0x45, 0x45, 0x45, 0x39   ; '5'

;  6 '6' digit 6
;          ##
;         #
;        #
;        ####
;        #   #
;        #   #
;         ###
        GLYPH   0x3C, 0x4A, 0x49, 0x49, 0x30   ; '6'

;  7 '7' digit 7
;        #####
;            #
;           #
;          #
;         #
;         #
;         #
        GLYPH   0x01, 0x71, 0x09, 0x05, 0x03   ; '7'

;  8 '8' digit 8
;         ###
;        #   #
;        #   #
;         ###
;        #   #
;        #   #
;         ###
        GLYPH   0x36, 0x49, 0x49, 0x49, 0x36   ; '8'

;  9 '9' digit 9
;         ###
;        #   #
;        #   #
;         ####
;            #
;           #
;         ##
        GLYPH   0x06, 0x49, 0x49, 0x29, 0x1E   ; '9'

; 10 ' ' blank
;
;
;
;
;
;
;
        GLYPH   0x00, 0x00, 0x00, 0x00, 0x00   ; ' '

; 11 '+' plus
;
;          #
;          #
;        #####
;          #
;          #
;
        GLYPH   0x08, 0x08, 0x3E, 0x08, 0x08   ; '+'

; 12 '-' minus
;
;
;
;        #####
;
;
;
        GLYPH   0x08, 0x08, 0x08, 0x08, 0x08   ; '-'

; 13 'x' times
;
;        #   #
;         # #
;          #
;         # #
;        #   #
;
        GLYPH   0x22, 0x14, 0x08, 0x14, 0x22   ; 'x'

; 14 '/' divide
;
;          #
;
;        #####
;
;          #
;
        GLYPH   0x08, 0x08, 0x2A, 0x08, 0x08   ; '/'

; 15 '^' power
;          #
;         # #
;        #   #
;
;
;
;
        GLYPH   0x04, 0x02, 0x01, 0x02, 0x04   ; '^'

; 16 '\' integer division
;          #
;
;        #####
;
;          #
;        #####
;
        GLYPH   0x24, 0x24, 0x35, 0x24, 0x24   ; '\'

; 17 '~' negative sign
;
;
;        ###
;
;
;
;
        GLYPH   0x04, 0x04, 0x04, 0x00, 0x00   ; '~'

; 18 '_' cursor
;
;
;
;
;
;
;        #####
        GLYPH   0x40, 0x40, 0x40, 0x40, 0x40   ; '_'

; 19 'E' letter E
;        #####
;        #
;        #
;        ####
;        #
;        #
;        #####
        GLYPH   0x7F, 0x49, 0x49, 0x49, 0x41   ; 'E'

; 20 'r' letter r
;
;
;        # ##
;        ##  #
;        #
;        #
;        #
        GLYPH   0x7C, 0x08, 0x04, 0x04, 0x08   ; 'r'

; 21 'e' letter e
;
;
;         ###
;        #   #
;        #####
;        #
;         ###
        GLYPH   0x38, 0x54, 0x54, 0x54, 0x18   ; 'e'

; 22 'u' letter u
;
;
;        #   #
;        #   #
;        #   #
;        #  ##
;         ## #
        GLYPH   0x3C, 0x40, 0x40, 0x20, 0x7C   ; 'u'

; 23 'i' letter i
;          #
;
;         ##
;          #
;          #
;          #
;         ###
        GLYPH   0x00, 0x44, 0x7D, 0x40, 0x00   ; 'i'

; 24 'n' letter n
;
;
;        # ##
;        ##  #
;        #   #
;        #   #
;        #   #
        GLYPH   0x7C, 0x08, 0x04, 0x04, 0x78   ; 'n'

; 25 'd' letter d
;            #
;            #
;         ## #
;        #  ##
;        #   #
;        #   #
;         ####
        GLYPH   0x38, 0x44, 0x44, 0x48, 0x7F   ; 'd'

; 26 's' letter s
;
;
;         ####
;        #
;         ###
;            #
;        ####
        GLYPH   0x48, 0x54, 0x54, 0x54, 0x24   ; 's'

; 27 'p' letter p
;
;
;        ####
;        #   #
;        ####
;        #
;        #
        GLYPH   0x7C, 0x14, 0x14, 0x14, 0x08   ; 'p'

; 28 'o' letter o
;
;
;         ###
;        #   #
;        #   #
;        #   #
;         ###
        GLYPH   0x38, 0x44, 0x44, 0x44, 0x38   ; 'o'

; 29 'b' letter b
;        #
;        #
;        # ##
;        ##  #
;        #   #
;        #   #
;        ####
        GLYPH   0x7F, 0x48, 0x44, 0x44, 0x38   ; 'b'

; 30 'l' letter l
;         ##
;          #
;          #
;          #
;          #
;          #
;         ###
        GLYPH   0x00, 0x41, 0x7F, 0x40, 0x00   ; 'l'

; 31 '(' opening bracket
;           #
;          #
;         #
;         #
;         #
;          #
;           #
        GLYPH   0x00, 0x1C, 0x22, 0x41, 0x00   ; '('

; 32 ')' closing bracket
;         #
;          #
;           #
;           #
;           #
;          #
;         #
        GLYPH   0x00, 0x41, 0x22, 0x1C, 0x00   ; ')'

; 33 '%' percent
;        ##
;        ##  #
;           #
;          #
;         #
;        #  ##
;           ##
        GLYPH   0x23, 0x13, 0x08, 0x64, 0x62   ; '%'

; 34 'V' square root
;          ###
;          #
;          #
;          #
;        # #
;         ##
;          #
        GLYPH   0x10, 0x20, 0x7F, 0x01, 0x01   ; 'V'

; 35 'P' pi
;
;        #####
;         # #
;         # #
;         # #
;         # #
;         # #
        GLYPH   0x02, 0x7E, 0x02, 0x7E, 0x02   ; 'P'

; 36 'F' letter F
;        #####
;        #
;        #
;        ####
;        #
;        #
;        #
        GLYPH   0x7F, 0x09, 0x09, 0x09, 0x01   ; 'F'

; 37 '|' fraction bar
;
;
;            #
;            #
;            #
;            #
;        #####
        GLYPH   0x40, 0x40, 0x40, 0x40, 0x7C   ; '|'

; 38 '=' equals
;
;
;        #####
;
;        #####
;
;
        GLYPH   0x14, 0x14, 0x14, 0x14, 0x14   ; '='

; 39 'J' letter J
;          ###
;           #
;           #
;           #
;           #
;        #  #
;         ##
        GLYPH   0x20, 0x40, 0x41, 0x3F, 0x01   ; 'J'

; 40 't' letter t
;         #
;         #
;        ###
;         #
;         #
;         #  #
;          ##
        GLYPH   0x04, 0x3F, 0x44, 0x40, 0x20   ; 't'

; 41 'a' letter a
;
;
;         ###
;            #
;         ####
;        #   #
;         ####
        GLYPH   0x20, 0x54, 0x54, 0x54, 0x78   ; 'a'

; 42 'x' letter x (its bytes cross the font's first 256-byte page)
;
;
;        #   #
;         # #
;          #
;         # #
;        #   #
        GLYPH   0x44, 0x28, 0x10, 0x28, 0x44   ; 'x'

; ---------------------------------------------------------------- key map
; Matrix position (drive line x 8 + return line) -> token or key action, one byte each.
        .org  0x1100
keymap:
        .word   K_ONOFF | K_NONE << 8, K_NONE | K_NONE << 8, K_NONE | K_NONE << 8, K_NONE | K_NONE << 8
        ; drive line 0, return lines 0-7: On/Off, -, -, -, -, -, -, -
        .word   K_NONE | TK_PLUS << 8, TK_MINUS | TK_TIMES << 8, TK_DIV | TK_INTDIV << 8, K_BS | K_EQUALS << 8
        ; drive line 1, return lines 0-7: -, +, -, x, /, INT/, BS, Enter
        .word   K_NONE | 3 << 8, 6 | 9 << 8, TK_RPAR | TK_PCT << 8, K_SWAP | K_QUE << 8
        ; drive line 2, return lines 0-7: -, 3, 6, 9, ), %, <>, Que
        .word   K_NONE | 2 << 8, 5 | 8 << 8, TK_LPAR | K_TOPCT << 8, K_UNAVAIL | K_GAME << 8
        ; drive line 3, return lines 0-7: -, 2, 5, 8, (, ->%, *, Game
        .word   K_NONE | 1 << 8, 4 | 7 << 8, K_OP | K_FAC << 8, TK_FRAC | K_F2ABC << 8
        ; drive line 4, return lines 0-7: -, 1, 4, 7, Op, Fac, n/d, F2Abc
        .word   K_NONE | K_NONE << 8, K_NONE | K_CLEAR << 8, K_DOWN | K_RIGHT << 8, K_LEFT | K_UP << 8
        ; drive line 5, return lines 0-7: -, -, -, Clear, down, right, left, up
        .word   K_NONE | TK_POW << 8, TK_ROOT | TK_PI << 8, K_FIXE | K_SIMP << 8, K_D2F | K_F2D << 8
        ; drive line 6, return lines 0-7: -, ^, root, PI, Fixe, Simp, D2F, F2D
        .word   K_NONE | K_STORE << 8, K_NONE | K_EQUALS << 8, TK_NEG | TK_POINT << 8, 0 | K_RECALL << 8
        ; drive line 7, return lines 0-7: -, ->M, -, =, (-), ., 0, MRC

; ---------------------------------------------------------------- messages
; Length byte, then glyph codes.
msg_error:                                                 ; "Erreur"
        .word   6 | G_E << 8, G_r | G_r << 8, G_e | G_u << 8, G_r
msg_fixe:                                                  ; "Fixe"
        .word   4 | G_F << 8, G_i | TK_TIMES << 8, G_e
msg_op:                                                    ; "op"
        .word   2 | G_o << 8, G_p
msg_right:                                                 ; "Juste"
        .word   5 | G_J << 8, G_u | G_s << 8, G_t | G_e << 8
msg_wrong:                                                 ; "Faux"
        .word   4 | G_F << 8, G_a | G_u << 8, G_x
msg_unavail1:                                              ; "indispo-"
        .word   8 | G_i << 8, G_n | G_d << 8, G_i | G_s << 8, G_p | G_o << 8, TK_MINUS
msg_unavail2:                                              ; "nible"
        .word   5 | G_n << 8, G_i | G_b << 8, G_l | G_e << 8

; Fac: the steps from 7 on between the numbers that 2, 3 and 5 do not divide.
wheel:
        .word   4 | 2 << 8, 4 | 2 << 8, 4 | 6 << 8, 2 | 6 << 8

; ---------------------------------------------------------------- constants
; Numbers as bank 1 keeps them: 15 bytes of packed BCD, then the sign.
pi_digits:                                                 ; 3.14159265358979323846
        .word   0x00 | 0x00 << 8, 0x00 | 0x00 << 8, 0x03 | 0x14 << 8, 0x15 | 0x92 << 8
        .word   0x65 | 0x35 << 8, 0x89 | 0x79 << 8, 0x32 | 0x38 << 8, 0x46 | 0x00 << 8
