; Tables in program memory, read with the table pointer (byte address = 2 x word address),
; and the keys' jump table.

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

; 39 '*' the busy sign, an hourglass
;        #####
;        #   #
;         # #
;          #
;         # #
;        #   #
;        #####
        GLYPH   0x63, 0x55, 0x49, 0x55, 0x63   ; '*'

; 40 'v' quiz: a tick, the answer was right
;
;            #
;           #
;        #  #
;         ##
;          #
;
        GLYPH   0x08, 0x10, 0x30, 0x0C, 0x02   ; 'v'

; 41 'X' quiz: a cross, the answer was wrong
;        #   #
;        ## ##
;         # #
;          #
;         # #
;        ## ##
;        #   #
        GLYPH   0x63, 0x36, 0x08, 0x36, 0x63   ; 'X'

; ---------------------------------------------------------------- keys
; Matrix position (drive line x 8 + return line) -> key index (0-46), K_NONE where no key
; is wired, one byte each. The key index orders key_codes and key_jumps.
        .org  0x1100
keymap:
        .word   0 | K_NONE << 8, K_NONE | K_NONE << 8, K_NONE | K_NONE << 8, K_NONE | K_NONE << 8
        ; drive line 0, return lines 0-7: On/Off, -, -, -, -, -, -, -
        .word   K_NONE | 40 << 8, 35 | 30 << 8, 25 | 20 << 8, 15 | 10 << 8
        ; drive line 1, return lines 0-7: -, +, -, x, /, INT/, BS, Enter
        .word   K_NONE | 39 << 8, 34 | 29 << 8, 24 | 19 << 8, 14 | 9 << 8
        ; drive line 2, return lines 0-7: -, 3, 6, 9, ), %, <>, Que
        .word   K_NONE | 38 << 8, 33 | 28 << 8, 23 | 18 << 8, 13 | 8 << 8
        ; drive line 3, return lines 0-7: -, 2, 5, 8, (, ->%, *, Game
        .word   K_NONE | 37 << 8, 32 | 27 << 8, 22 | 17 << 8, 12 | 7 << 8
        ; drive line 4, return lines 0-7: -, 1, 4, 7, Op, Fac, n/d, F2Abc
        .word   K_NONE | K_NONE << 8, K_NONE | 5 << 8, 3 | 4 << 8, 2 | 1 << 8
        ; drive line 5, return lines 0-7: -, -, -, Clear, down, right, left, up
        .word   K_NONE | 36 << 8, 31 | 26 << 8, 21 | 16 << 8, 11 | 6 << 8
        ; drive line 6, return lines 0-7: -, ^, root, PI, Fixe, Simp, D2F, F2D
        .word   K_NONE | 41 << 8, K_NONE | 46 << 8, 45 | 44 << 8, 43 | 42 << 8
        ; drive line 7, return lines 0-7: -, ->M, -, =, (-), ., 0, MRC

; Key index -> the key's token or action, one byte each.
key_codes:
        .word   K_ONOFF | K_UP << 8            ; 0 On/Off, 1 up
        .word   K_LEFT | K_DOWN << 8           ; 2 left, 3 down
        .word   K_RIGHT | K_CLEAR << 8         ; 4 right, 5 Clear
        .word   K_F2D | K_F2ABC << 8           ; 6 F2D, 7 F2Abc
        .word   K_GAME | K_QUE << 8            ; 8 Game, 9 Que
        .word   K_EQUALS | K_D2F << 8          ; 10 Enter, 11 D2F
        .word   TK_FRAC | K_UNAVAIL << 8       ; 12 n/d, 13 *
        .word   K_SWAP | K_BS << 8             ; 14 <>, 15 BS
        .word   K_SIMP | K_FAC << 8            ; 16 Simp, 17 Fac
        .word   K_TOPCT | TK_PCT << 8          ; 18 ->%, 19 %
        .word   TK_INTDIV | K_FIXE << 8        ; 20 INT/, 21 Fixe
        .word   K_OP | TK_LPAR << 8            ; 22 Op, 23 (
        .word   TK_RPAR | TK_DIV << 8          ; 24 ), 25 /
        .word   TK_PI | 7 << 8                 ; 26 PI, 27 7
        .word   8 | 9 << 8                     ; 28 8, 29 9
        .word   TK_TIMES | TK_ROOT << 8        ; 30 x, 31 root
        .word   4 | 5 << 8                     ; 32 4, 33 5
        .word   6 | TK_MINUS << 8              ; 34 6, 35 -
        .word   TK_POW | 1 << 8                ; 36 ^, 37 1
        .word   2 | 3 << 8                     ; 38 2, 39 3
        .word   TK_PLUS | K_STORE << 8         ; 40 +, 41 ->M
        .word   K_RECALL | 0 << 8              ; 42 MRC, 43 0
        .word   TK_POINT | TK_NEG << 8         ; 44 ., 45 (-)
        .word   K_EQUALS                       ; 46 =

; Acts on the key of index KEYIX: jumps to its entry of key_jumps, the key's handler.
; Each handler ends in a return (most through redraw_all).
; Scratch: all.
key_dispatch:
        LDB0  EDBANK
        LDA   KEYIX
        ADDF  PCL                      ; PC := key_jumps + A
key_jumps:
        JMP   power_off                ; 0 On/Off
        JMP   key_up                   ; 1 up
        JMP   key_left                 ; 2 left
        JMP   key_down                 ; 3 down
        JMP   key_right                ; 4 right
        JMP   key_clear                ; 5 Clear
        JMP   key_f2d                  ; 6 F2D
        JMP   key_f2abc                ; 7 F2Abc
        JMP   key_game                 ; 8 Game
        JMP   key_que                  ; 9 Que
        JMP   key_equals               ; 10 Enter
        JMP   key_d2f                  ; 11 D2F
        JMP   key_frac                 ; 12 n/d
        JMP   key_unavail              ; 13 *
        JMP   key_swap                 ; 14 <>
        JMP   key_bs                   ; 15 BS
        JMP   key_simp                 ; 16 Simp
        JMP   key_fac                  ; 17 Fac
        JMP   key_topct                ; 18 ->%
        JMP   key_operator             ; 19 %
        JMP   key_operator             ; 20 INT/
        JMP   key_fixe                 ; 21 Fixe
        JMP   key_op                   ; 22 Op
        JMP   key_value                ; 23 (
        JMP   key_operator             ; 24 )
        JMP   key_operator             ; 25 /
        JMP   key_value                ; 26 PI
        JMP   key_digit                ; 27 7
        JMP   key_digit                ; 28 8
        JMP   key_digit                ; 29 9
        JMP   key_operator             ; 30 x
        JMP   key_value                ; 31 root
        JMP   key_digit                ; 32 4
        JMP   key_digit                ; 33 5
        JMP   key_digit                ; 34 6
        JMP   key_operator             ; 35 -
        JMP   key_operator             ; 36 ^
        JMP   key_digit                ; 37 1
        JMP   key_digit                ; 38 2
        JMP   key_digit                ; 39 3
        JMP   key_operator             ; 40 +
        JMP   key_store                ; 41 ->M
        JMP   key_recall               ; 42 MRC
        JMP   key_digit                ; 43 0
        JMP   key_point                ; 44 .
        JMP   key_neg                  ; 45 (-)
        JMP   key_equals               ; 46 =

; ---------------------------------------------------------------- messages
; Length byte, then glyph codes.
msg_error:                                                 ; "Erreur"
        .word   6 | G_E << 8, G_r | G_r << 8, G_e | G_u << 8, G_r
msg_fixe:                                                  ; "Fixe"
        .word   4 | G_F << 8, G_i | TK_TIMES << 8, G_e
msg_op:                                                    ; "op"
        .word   2 | G_o << 8, G_p
msg_sur:                                                   ; " sur "
        .word   5 | G_BLANK << 8, G_s | G_u << 8, G_r | G_BLANK << 8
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
