; SPDX-License-Identifier: GPL-3.0-or-later
; sim65 harness around an exported C64 program. It starts the program at its SYS address with the
; machine as BASIC leaves it, takes over the player's wait hook, and writes the machine state to
; stdout through sim65's paravirtualised write at every wait and once after the program returns:
; 10 bytes (kind 1 = wait / 2 = returned, time lo, time hi, $D020, $D021, $D018, $01, $0291,
; the last byte sent to CHROUT, $C6), then $0400-$07E7 and $D800-$DBE7.

SP = $F0                        ; the C stack pointer sim65's write reads its arguments through

        .segment "CODE"
        jmp     start
limit:  .byte   3               ; waits answered before a key is "pressed"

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
        lda     #>czekaj
        sta     $0812
        jsr     $080D
        lda     #0
        sta     czas
        sta     czas+1
        lda     #2
        jsr     zrzut
        lda     #0
        jmp     $FFF9

czekaj:
        sta     czas
        stx     czas+1
        lda     #1
        jsr     zrzut
        inc     licznik
        lda     czas
        ora     czas+1
        beq     @klawisz
        lda     licznik
        cmp     limit
        bcs     @klawisz
        clc
        rts
@klawisz:
        sec
        rts

chrout:
        sta     wypisany
        rts

zrzut:
        sta     naglowek
        lda     czas
        sta     naglowek+1
        lda     czas+1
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
        lda     #$00
        ldx     #$04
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

czas:     .word 0
licznik:  .byte 0
dlugosc:  .word 0
naglowek: .res 10
wypisany: .byte 0
stos:     .res 4
