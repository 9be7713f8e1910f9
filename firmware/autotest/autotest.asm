; Test firmware: answers requests that a test driver leaves in the mailbox.
;
; Mailbox: bank 62 bytes 0-1 are the tag, bytes 4-127 the first payload area; bank 63
; bytes 0-81 the second payload area. "R" "x" in the tag means a request is waiting;
; the answer is written in the same places, then the tag becomes "T" "x".
;
; Request byte 4 is the command:
;   0x01 echo     the answer is the request, unchanged
;   0x02 add      bytes 6-10 and 11-15: two 10-digit packed BCD numbers, most
;                 significant byte first. Answer: byte 5 status, bytes 6-10 the sum,
;                 byte 11 the carry (0 or 1)
;   0x03 version  answer: byte 5 status, byte 6 text length, bytes 7... ASCII text
; Answer byte 5 (status): 0x00 done, 0xE1 unknown command, 0xE2 a digit is not 0-9.
; Byte 4 keeps the command in every answer.

        .equ  MBOX,        62          ; mailbox bank (direct addresses 0x80-0xFF)
        .equ  TAG0,        0x80
        .equ  TAG1,        0x81
        .equ  CMD,         0x84
        .equ  STATUSB,     0x85
        .equ  ARG_A,       0x86        ; 0x86-0x8A
        .equ  ARG_B,       0x8B        ; 0x8B-0x8F
        .equ  CARRYB,      0x8B
        .equ  TEXTLEN,     0x86
        .equ  TEXT,        0x87

        .equ  ST_OK,       0x00
        .equ  ST_UNKNOWN,  0xE1
        .equ  ST_BADDIGIT, 0xE2

        .equ  CNT,         0x40        ; common RAM
        .equ  TMP,         0x41

.macro MOVLF value, reg        ; reg := value
        LDI   \value
        STA   \reg
.endm

        .org  0
reset:  LJMP  init
        .org  2
        RETI                           ; no interrupt is ever enabled
        .org  8
        RETI
        .org  0x10
init:
        MOVLF 0x4E, PTRCTL             ; PTR1/PTR2 step down
        LDB0  MBOX
wait:
        LDA   TAG0
        JEQI  'R', wait_x
        JMP   wait
wait_x:
        LDA   TAG1
        JEQI  'x', request
        JMP   wait

request:
        LDA   CMD
        JEQI  0x01, answer             ; echo: everything stays as it is
        JEQI  0x02, cmd_add
        JEQI  0x03, cmd_version
        MOVLF ST_UNKNOWN, STATUSB
answer:
        MOVLF 'x', TAG1                ; the tag is written last, "T" completes it
        MOVLF 'T', TAG0
        JMP   wait

; Sum of two 10-digit BCD numbers.
cmd_add:
        MOVLF ARG_A, PTR0              ; every nibble must be a decimal digit
        MOVLF 10, CNT
ca_check:
        LDLN  IND0
        JGEI  10, ca_bad
        LDHN  IND0
        JGEI  10, ca_bad
        INCF  PTR0
        DJNZF CNT, ca_check
        ; A := A + B, from the last byte up; PTR1 on A, PTR2 on B
        MOVLF MBOX, BANK1
        MOVLF ARG_A + 4, PTR1
        MOVLF MBOX, BANK2
        MOVLF ARG_B + 4, PTR2
        MOVLF 5, CNT
        BCLR  STATUS, CY
ca_add:
        LDA   IND2
        DADCF IND1
        DJNZF CNT, ca_add
        LDI   0
        RLKA  STATUS                   ; A := CY (bit 0 of STATUS shifted in, CY kept)
        ANDI  0x01
        STA   CARRYB
        MOVLF ST_OK, STATUSB
        JMP   answer
ca_bad:
        MOVLF ST_BADDIGIT, STATUSB
        JMP   answer

; Version text from program memory.
cmd_version:
        LDT0  LOW(version * 2)
        LDT1  HIGH(version * 2)
        LDT2  UPPER(version * 2)
        TBLRI TEXTLEN
        LDA   TEXTLEN
        STA   CNT
        MOVLF TEXT, PTR0
cv_copy:
        TBLRI IND0
        INCF  PTR0
        DJNZF CNT, cv_copy
        MOVLF ST_OK, STATUSB
        JMP   answer

; Length byte, then the text.
version:
        .word 23 | 'P' << 8, 'e' | 'b' << 8, 'b' | 'l' << 8, 'e' | 'c' << 8, 'a' | 's' << 8
        .word 't' | ' ' << 8, 'a' | 'u' << 8, 't' | 'o' << 8, 't' | 'e' << 8, 's' | 't' << 8
        .word ' ' | '1' << 8, '.' | '0' << 8
