; SPDX-License-Identifier: GPL-3.0-or-later
; sim65 harness around an exported C64 program. It starts the program at its SYS address with the
; machine as BASIC leaves it and takes over the player's two clock hooks: the wait for the next
; vertical blank ($0810) and the start of the frame counter ($0816). Both answer the next value of
; the counter from `odpowiedzi`, which the test fills from its model of the raster; once the table
; is used up, the next call either presses a key (the program then returns) or ends the simulation
; at once, so that sim65's cycle count tells when the player made that call.
; At every answered call and once after the program returns, the harness writes the machine state
; to stdout through sim65's paravirtualised write: 10 bytes (kind 1 = call / 2 = returned, the
; answer, the call's number, $D020, $D021, $D018, $01, $0291, the last byte sent to CHROUT, $C6),
; then the screen $D018 shows and $D800-$DBE7.
; Every answered call runs the same instructions, so that it always costs the same cycles.

SP = $F0                        ; the C stack pointer sim65's write reads its arguments through

        .segment "CODE"
odpowiedzi:
        .res    256             ; $E000: the counter values answered, call after call
        jmp     start           ; $E100: where sim65 starts
ile:    .byte   0               ; $E103: the calls answered
tryb:   .byte   0               ; $E104: 0 = then a key, 1 = then the end of the simulation

start:
        ldx     #$FF
        txs
        lda     #$4C            ; the KERNAL's CHROUT: JMP chrout
        sta     $FFD2
        lda     #<chrout
        sta     $FFD3
        lda     #>chrout
        sta     $FFD4
        lda     #10             ; something in the keyboard buffer
        sta     $C6
        lda     #14
        sta     $D020
        lda     #6
        sta     $D021
        lda     #$15
        sta     $D018
        lda     #$37
        sta     $01
        lda     #0
        sta     $0291
        lda     #$FF            ; no key down
        sta     $DC01
        lda     #<czekaj
        sta     $0811
        sta     $0817
        lda     #>czekaj
        sta     $0812
        sta     $0818
        jsr     $080D
        lda     #2
        jsr     zrzut
        lda     #0
        jmp     $FFF9

czekaj:
        ldx     numer
        cpx     ile
        bcs     @koniec
        lda     odpowiedzi,x
        sta     odpowiedz
        inc     numer
        lda     #1
        jsr     zrzut
        lda     odpowiedz
        clc
        rts
@koniec:
        lda     tryb
        beq     @klawisz
        lda     #0
        jmp     $FFF9
@klawisz:
        lda     #1
        jsr     zrzut
        sec
        rts

chrout:
        sta     wypisany
        rts

zrzut:
        sta     naglowek
        lda     odpowiedz
        sta     naglowek+1
        lda     numer
        sta     naglowek+2
        lda     $D020
        sta     naglowek+3
        lda     $D021
        sta     naglowek+4
        lda     $D018
        sta     naglowek+5
        lda     $01
        sta     naglowek+6
        lda     $0291
        sta     naglowek+7
        lda     wypisany
        sta     naglowek+8
        lda     $C6
        sta     naglowek+9
        lda     #10
        ldx     #0
        sta     dlugosc
        stx     dlugosc+1
        lda     #<naglowek
        ldx     #>naglowek
        jsr     pisz
        lda     #<1000
        ldx     #>1000
        sta     dlugosc
        stx     dlugosc+1
        lda     $D018           ; the screen shown: page = (bits 4-7) * 4
        lsr
        lsr
        and     #$3C
        tax
        lda     #0
        jsr     pisz
        lda     #$00
        ldx     #$D8
        ; fall through

; write(1, AX, dlugosc)
pisz:
        sta     stos
        stx     stos+1
        lda     #1
        sta     stos+2
        lda     #0
        sta     stos+3
        lda     #<stos
        sta     SP
        lda     #>stos
        sta     SP+1
        lda     dlugosc
        ldx     dlugosc+1
        jmp     $FFF7

numer:     .byte 0
odpowiedz: .byte 0
dlugosc:   .word 0
naglowek:  .res 10
wypisany:  .byte 0
stos:      .res 4
