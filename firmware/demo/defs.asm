; Constants, memory map and helper macros of the demo calculator.

; ---------------------------------------------------------------- hardware set-up values
        .equ  LCD_ON,      0x21        ; display and key scan enabled, bias 1
        .equ  LCD_BLANK,   0x61        ; the same with the blank bit: used while switched off
        .equ  PTR_MODE,    0x4E        ; PTR1/PTR2 step down, LCDADR steps up, PTR0 fixed
        .equ  TICK_PERIOD, 82          ; timer 0: (82 + 1) x 4 + 1 peripheral ticks of 30 us, 10 ms
        .equ  T1_WAKE,     0x88        ; timer 1: run, wake from sleep on expiry, prescaler 4
        .equ  T2_RUN,      0x08        ; timer 2: run, prescaler 1
        .equ  OFF_GRACE,   25          ; sleeps of 20 ms between On/Off and the stop state
        .equ  BUSY_TICKS,  50          ; 10 ms ticks of a key before the busy sign shows

; ---------------------------------------------------------------- token and glyph codes
; Entry tokens are glyph codes, so a token buffer can be drawn as it is. The decimal
; point is a marker that lights the separator dot after the previous cell.
        .equ  G_BLANK,     10
        .equ  TK_PLUS,     11
        .equ  TK_MINUS,    12
        .equ  TK_TIMES,    13
        .equ  TK_DIV,      14
        .equ  TK_POW,      15
        .equ  TK_INTDIV,   16
        .equ  TK_NEG,      17
        .equ  G_CURSOR,    18
        .equ  G_E,         19
        .equ  G_r,         20
        .equ  G_e,         21
        .equ  G_u,         22
        .equ  G_i,         23
        .equ  G_n,         24
        .equ  G_d,         25
        .equ  G_s,         26
        .equ  G_p,         27
        .equ  G_o,         28
        .equ  G_b,         29
        .equ  G_l,         30
        .equ  TK_LPAR,     31
        .equ  TK_RPAR,     32
        .equ  TK_PCT,      33
        .equ  TK_ROOT,     34
        .equ  TK_PI,       35
        .equ  G_F,         36
        .equ  TK_FRAC,     37          ; fraction bar
        .equ  G_EQ,        38          ; "=" of a quiz question
        .equ  G_BUSY,      39          ; the busy sign, an hourglass
        .equ  G_RIGHT,     40          ; quiz: a tick, the answer was right
        .equ  G_WRONG,     41          ; quiz: a cross, the answer was wrong
        .equ  TK_POINT,    0x80
        .equ  TK_END,      0xFF

; Key actions (key_codes gives each key one of these or a token); above every token code
        .equ  K_ONOFF,     0x60
        .equ  K_CLEAR,     0x61
        .equ  K_BS,        0x62
        .equ  K_EQUALS,    0x63
        .equ  K_STORE,     0x64
        .equ  K_RECALL,    0x65
        .equ  K_UNAVAIL,   0x66
        .equ  K_TOPCT,     0x67
        .equ  K_FIXE,      0x68
        .equ  K_OP,        0x69
        .equ  K_FAC,       0x6A
        .equ  K_F2D,       0x6B
        .equ  K_D2F,       0x6C
        .equ  K_SWAP,      0x6D
        .equ  K_F2ABC,     0x6E
        .equ  K_SIMP,      0x6F
        .equ  K_QUE,       0x70
        .equ  K_GAME,      0x71
        .equ  K_LEFT,      0x72
        .equ  K_RIGHT,     0x73
        .equ  K_UP,        0x74
        .equ  K_DOWN,      0x75
        .equ  K_NONE,      0xFF

; Matrix positions (drive line x 8 + return line) the key scan looks out for
        .equ  POS_ONOFF,   0
        .equ  POS_CLEAR,   43

; Calculator modes
        .equ  MODE_EDIT,   0
        .equ  MODE_RESULT, 1
        .equ  MODE_ERROR,  2
        .equ  MODE_QUIZ,   3           ; a quiz question waits for its answer
        .equ  MODE_QUIZEND, 4          ; the answer was checked

; ---------------------------------------------------------------- common RAM (0x40-0x7F)
; Reachable whatever BANK0 holds, so every scalar lives here.
; T0-T5 and the loop counters CNT-CNT3 are scratch: the header of every routine ends with
; "Scratch:" and those it may change ("all", or "none"), in the routines it calls or jumps
; to too (but calc_break, which gives the calculation up and never comes back); it leaves
; the others as they were.
        .equ  T0,          0x40        ; scratch
        .equ  T1,          0x41
        .equ  T2,          0x42
        .equ  T3,          0x43
        .equ  CNT,         0x44        ; loop counters
        .equ  CNT2,        0x45
        .equ  CNT3,        0x46
        .equ  FLAGS,       0x47        ; see F_ bits
        .equ  MODE,        0x48
        .equ  TOKLEN,      0x49        ; tokens in the entry
        .equ  MSGT,        0x4A        ; ticks left for the "indisponible" message
        .equ  KEY,         0x4B        ; token or action of the key being handled
        .equ  ISR_A,       0x4C        ; interrupt: saved ACC
        .equ  ISR_ST,      0x4D        ; interrupt: saved STATUS
        .equ  ISR_P0,      0x4E        ; interrupt: saved PTR0
        .equ  ISR_B0,      0x4F        ; interrupt: saved BANK0
        .equ  ISR_DRV,     0x50        ; key scan: drive pattern
        .equ  ISR_KP,    0x51        ; key scan: saved pointer
        .equ  ISR_POS,     0x52        ; key scan: matrix position
        .equ  ISR_NEW,     0x53        ; key scan: newly pressed keys of the line
        .equ  FRF,         0x54        ; see FR_ bits
        .equ  CTAIL,       0x55        ; entry tokens right of the cursor (0: at the end)
        .equ  TOKLIM,      0x56        ; tokens the entry may hold (less while the cursor
                                       ; has tokens on its right set aside)
        .equ  HPOS,        0x57        ; up/down: how many entries back (0: none recalled)
        .equ  QZLEN,       0x58        ; quiz: tokens of the question, up to its "="
        .equ  CCELL,       0x59        ; entry line: the cell of the cursor
        .equ  ASIDE,       0x5A        ; tokens set aside right of the cursor
        .equ  RCLEN,       0x5B        ; MRC: the entry's length before it
        .equ  EPOS,        0x5C        ; parser position in the entry
        .equ  SUMOP,       0x5D        ; pending + or -
        .equ  MULOP,       0x5E        ; pending x or / (also: the token after a term)
        .equ  INTMODE,     0x5F        ; 1 once INT/ was met
        .equ  RL_LINE,     0x60        ; line renderer: 0 entry line, 1 result line
        .equ  RL_PTR,      0x61        ; first token (bank 0 address)
        .equ  RL_LEN,      0x62        ; token count
        .equ  RL_CELL,     0x63        ; rightmost cell to use, then the cell being drawn
        .equ  RL_MIN,      0x64        ; leftmost cell allowed
        .equ  DC_GLYPH,    0x65        ; cell drawer: glyph
        .equ  DC_POINT,    0x66        ; cell drawer: bit 0 lights the point after the cell
        .equ  DC_COL,      0x67        ; cell drawer: first LCD column of the cell
        .equ  FMT_DST,     0x68        ; formatter: destination (bank 0 address)
        .equ  FMT_LEN,     0x69        ; formatter: tokens written
        .equ  FMTLEN,      0x6A        ; tokens of the result line (FMT)
        .equ  FMT2LEN,     0x6B        ; tokens of the remainder (FMT2)
        .equ  EXPV,        0x6C        ; power: exponent as a binary count
        .equ  NEGF,        0x6D        ; parser: number sign
        .equ  FI,          0x6E        ; parser: fraction digits; entry checks: too
        .equ  SIGCNT,      0x6F        ; entry checks: significant digits of the last number
        .equ  DIVX,        0x70        ; division: extra zero digits after the dividend
        .equ  QDIG,        0x71        ; division: current quotient digit
        .equ  T4,          0x72
        .equ  T5,          0x73
        .equ  DCOUNT,      0x74        ; entry checks: digits of the last number
        .equ  PTFLAG,      0x75        ; entry checks: the last number has a point
        .equ  ZEROB,       0x76        ; always 0 (subtrahend base for the ten's complement)
        .equ  EXPNEG,      0x77        ; power: exponent sign
        .equ  SRCLEN,      0x78        ; append: tokens to copy
        .equ  QHEAD,       0x79        ; key queue: next free slot, 0-31 (the interrupt's)
        .equ  QTAIL,       0x7A        ; key queue: oldest key, 0-31 (the main loop's)
        .equ  TICKS,       0x7B        ; 10 ms ticks towards the next 250 ms tick
        .equ  DEPTH,       0x7C        ; evaluation: brackets and roots open
        .equ  PCTF,        0x7D        ; evaluation: bit 0, the factor ended in %
        .equ  FIXD,        0x7E        ; Fixe: bit 7 on, bits 0-3 the decimals shown
        .equ  MODE2,       0x7F        ; see M2_ bits

; FLAGS bits
        .equ  F_BLINK,     0           ; cursor phase, toggled by the timer interrupt
        .equ  F_TICK,      1           ; set every 250 ms
        .equ  F_ERR,       2           ; arithmetic or syntax error in the current evaluation
        .equ  F_MEM,       3           ; memory holds a non-zero value
        .equ  F_LARROW,    4           ; the entry line hides tokens on its left
        .equ  F_MINUS2,    5           ; the result line is negative
        .equ  F_QR,        6           ; the result line shows quotient and remainder
        .equ  F_QRLONG,    7           ; ... the quotient on the entry line, too long for half a line

; FRF bits
        .equ  FR_EVAL,     0           ; the entry is being evaluated in fractions
        .equ  FR_IMP,      1           ; fractions are shown improper, not as mixed numbers
        .equ  FR_RAW,      2           ; evaluation leaves a lone fraction as typed
        .equ  FR_CUT,      3           ; format_ra: the digits shown are not all of the value
        .equ  FR_NEG,      4           ; format_ra: the value shown is negative

; MODE2 bits
        .equ  M2_FIXW,     0           ; Fixe was pressed: the next digit sets the decimals
        .equ  M2_BREAK,    1           ; On/Off or Clear waits in the queue: a long calculation
                                       ; stops (set by the interrupt)
        .equ  M2_RARROW,   2           ; the entry line hides tokens on its right
        .equ  M2_REFUSED,  3           ; a key was refused, the queue being full (set by the
                                       ; interrupt); the next redraw shows it
        .equ  M2_SKIPON,   4           ; the next On/Off taken from the queue already switched
                                       ; the calculator back on

; ---------------------------------------------------------------- banked RAM
; Bank 0: token buffers (reached through PTR0 with BANK0 = 0)
        .equ  TOK,         0x80        ; 48 entry tokens
        .equ  TOKMAX,      48
        .equ  QBUF,        0xB0        ; key queue: 16 matrix positions
        .equ  QSLOTS,      15          ; slot of an index: index AND QSLOTS
        .equ  QINDEX,      31          ; indexes run 0-31: 16 apart means full
        .equ  FMT,         0xC0        ; result line tokens (16)
        .equ  FMT2,        0xD0        ; remainder tokens (16)
        .equ  MSG,         0xE0        ; message text (8)
        .equ  KPREV,       0xE8        ; key scan: keys down at the previous scan, per drive line
        .equ  INS,         0xF0        ; tokens to insert into the entry (16)

; Bank 1: numbers, 16 bytes each: 15 bytes of packed BCD, most significant first
; (10 integer digits, 20 fraction digits), then a sign byte (0 positive, 1 negative).
        .equ  NUMBANK,     1
        .equ  RA,          0x80        ; arithmetic accumulator: RA := RA op RB
        .equ  RB,          0x90
        .equ  SUM,         0xA0
        .equ  PROD,        0xB0
        .equ  BASE,        0xC0
        .equ  LEFT,        0xD0
        .equ  ANS,         0xE0        ; last result
        .equ  MEM,         0xF0        ; memory
        .equ  NSIGN,       15          ; offset of the sign byte

; Bank 2: multiplication and division work areas
        .equ  WORKBANK,    2
        .equ  PACC,        0x80        ; 30-byte product
        .equ  MULT,        0xA0        ; 30-byte multiplicand (15 zero bytes, then |RA|)
        .equ  DREM,        0xC0        ; 16-byte remainder
        .equ  DDIV,        0xD0        ; 16-byte divisor (0, then |RB|)
        .equ  DQ,          0xE0        ; 15-byte quotient

; Bank 3: one digit per byte, and the square root's numbers
        .equ  UNPKBANK,    3
        .equ  UNPK,        0x80        ; 30 digits, most significant first, then 20 zeros
        .equ  SQBANK,      3
        .equ  SQA,         0xC0        ; square root: the radicand
        .equ  SQX,         0xD0        ; square root: the current estimate
        .equ  OPK,         0xE0        ; Op: the constant
        .equ  OPTOK,       0xF0        ; Op: its operator token, 0 while none is stored

; Banks 4-11: one frame per open bracket or root (depth 1-8), saving SUM, PROD and BASE at
; their bank 1 addresses and the pending operators and sign from FR_OPS on
        .equ  FRAMEBANK,   3           ; bank of depth 0
        .equ  MAXDEPTH,    8
        .equ  FR_OPS,      0xD0        ; SUMOP, MULOP, NEGF

; Bank 12: the denominators of the bank 1 numbers, at the same addresses (1 for a
; decimal); banks 13-20: those of the frames, at the same addresses too.
        .equ  DENBANK,     12

; Bank 22: fraction work, 16-byte numbers and scalars reached with BANK0 = QBANK.
        .equ  QBANK,       22
        .equ  QA,          0x80
        .equ  QB,          0x90
        .equ  QC,          0xA0
        .equ  QD,          0xB0
        .equ  QG,          0xC0        ; a common divisor
        .equ  QN,          0xD0        ; a value being shown, and its denominator
        .equ  QDN,         0xE0
        .equ  QSIGN,       0xF0
        .equ  QLEN,        0xF1
        .equ  QSTART,      0xF2
        .equ  QFIX,        0xF3

; Bank 21: factorisation work, reached directly with BANK0 = FACBANK. Binary numbers,
; least significant byte first.
        .equ  FACBANK,     21
        .equ  FN,          0x80        ; 5 bytes: what is left to factor
        .equ  FQ,          0x85        ; 5 bytes: quotient of the last trial division
        .equ  FD,          0x8A        ; 5 bytes: the divisor tried (the top 2 stay 0)
        .equ  FR,          0x8F        ; 3 bytes: remainder
        .equ  FX,          0x92        ; 3 bytes: scratch of the trial subtraction
        .equ  FB,          0x95        ; 5 bytes: a number to write in decimal
        .equ  FE,          0x9A        ; exponent of the divisor
        .equ  FWI,         0x9B        ; the wheel's next step (0-7)
        .equ  FCNT,        0x9C        ; loop counter
        .equ  FSIMP,       0x9D        ; bit 0: stop at the first prime factor, into FB
        .equ  FS,          0x9E        ; 3 bytes: the whole square root of FN
        .equ  FT,          0xA1        ; 5 bytes: FN being worked through by the square root
        .equ  FY,          0xA6        ; 3 bytes: the square root's remainder
        .equ  FW,          0xA9        ; remainder: the byte of FN being shifted in
        .equ  FBIT,        0xAA        ; bit counter

; Bank 23: the entry right of the cursor while a key edits before it (or the whole entry
; while a key acts on it), and the scalars of the quiz, the random numbers, the entry history, the
; key dispatch and the busy sign, reached with BANK0 = EDBANK.
        .equ  EDBANK,      23
        .equ  TAIL,        0x80        ; up to 48 tokens
        .equ  ISR_TBL,     0xE0        ; interrupt: TBL0-TBL2 kept while it draws (3 bytes)
        .equ  QZRIGHT,     0xF0        ; quiz: right answers, 3 BCD digits (2 bytes, high first)
        .equ  QZASKED,     0xF2        ; quiz: questions answered, the same way
        .equ  QZANS,       0xF4        ; quiz: the answer expected
        .equ  SEEDL,       0xF5        ; random numbers: 16-bit shift register
        .equ  SEEDH,       0xF6
        .equ  HNEXT,       0xF7        ; history: slot of the next entry kept (0-7)
        .equ  HCOUNT,      0xF8        ; history: entries kept (0-8)
        .equ  KEYIX,       0xF9        ; the key being handled: its index (key_jumps)
        .equ  BUSYT,       0xFA        ; 10 ms ticks since the key began (0: none being
                                       ; handled, or the display is being drawn)
        .equ  BUSYC,       0xFB        ; the cell of the busy sign
        .equ  KEPTLEN,     0xFC        ; the entry's length + 1 while kept in TAIL for a key
        .equ  KEPTMODE,    0xFD        ; ... and the mode

; Banks 24-27: the history, the last eight entries evaluated, two per bank at 0x80 and
; 0xC0: the tokens, then their count. Banks 32-39: the guard slots of each (below); bank 40
; those of the entry kept for a key (KEPTLEN).
        .equ  HISTBANK,    24
        .equ  HISTMAX,     8
        .equ  HGUARDBANK,  32
        .equ  KEPTGUARD,   HISTMAX     ; guard_history's copy for bank 40

; Banks 28-30: the panel being composed, LCD pages 0-2, one bank each; column c at
; PANELEND - c, so that a pointer stepping down goes along the columns.
        .equ  PANELBANK,   28
        .equ  PANELEND,    0xC2
        .equ  LCDCOLS,     67

; Bank 31: the guard slots. A value typed into the entry by a key (a result continued, MRC,
; Op) shows rounded; its slot keeps the whole value for the tokens typed: their position
; (0xFF: the slot is free; bit 6: counted from the cursor while tokens are set aside),
; their count, the tokens and the value. Evaluation takes the value while the tokens stand
; unchanged at that position.
        .equ  GUARDBANK,   31
        .equ  GSLOTS,      3
        .equ  GSIZE,       40
        .equ  G_POS,       0           ; offsets in a slot (the slot's address is that of
                                       ; its position)
        .equ  G_LEN,       1
        .equ  G_TOKENS,    2           ; up to 16
        .equ  G_VALUE,     24          ; 16 bytes, as bank 1 keeps a number
        .equ  G_FREE,      0xFF
        .equ  G_ASIDE,     6           ; bit of G_POS

; ---------------------------------------------------------------- macros
.macro MOVLF value, reg                ; reg := value
        LDI   \value
        STA   \reg
.endm

.macro PTR1AT bank, addr               ; IND1 reaches bank:addr
        LDI   \bank
        STA   BANK1
        LDI   \addr
        STA   PTR1
.endm

.macro PTR2AT bank, addr               ; IND2 reaches bank:addr
        LDI   \bank
        STA   BANK2
        LDI   \addr
        STA   PTR2
.endm

.macro COPYNUM dst, src                ; number dst := number src (both in bank 1), with
        PTR1AT NUMBANK, \dst + 15      ; its denominator
        PTR2AT NUMBANK, \src + 15
        CALL  copy_num
.endm

.macro COPYX dbank, dst, sbank, src     ; number dbank:dst := number sbank:src
        PTR1AT \dbank, \dst + 15
        PTR2AT \sbank, \src + 15
        CALL  copy16
.endm

.macro CLEARNUM dst                    ; number dst := 0, over 1
        PTR1AT NUMBANK, \dst + 15
        CALL  clear_num
.endm

.macro CELLCOL cell, tmp               ; A := the first LCD column of cell: 6 x cell + 1
        LDA   \cell
        STA   \tmp
        ADDA  \tmp
        STA   \tmp
        ADDA  \tmp
        ADDA  \tmp
        ADDI  1
.endm

.macro GLYPHAT glyph, tmp              ; table pointer := the font's bytes of glyph: font +
        LDA   \glyph                   ; 6 x glyph, the font starting on a 256-byte boundary
        STA   \tmp
        ADDA  \tmp
        ADDA  \tmp
        STA   TBL0                     ; 3 x glyph, doubled with the carry into TBL1
        LDT1  HIGH(font * 2)
        LDT2  UPPER(font * 2)
        BCLR  STATUS, CY
        RLCF  TBL0
        JBC   STATUS, CY, done\@
        INCF  TBL1
done\@:
.endm

.macro COUNTUP count                   ; the quiz count at EDBANK:count (three BCD digits in two
        BCLR  STATUS, CY               ; bytes, high first) + 1
        LDI   1
        DADCF \count + 1
        LDI   0
        DADCF \count
.endm
