; SPDX-License-Identifier: GPL-3.0-or-later
; The C64 player embedded in exported programs.
;
; Layout the writer and the test harness rely on (checked by .assert below):
;   $0801  BASIC line "10 SYS2061"
;   $080D  JMP start
;   $0810  JMP czekaj_ramki   the wait hook: A/X = PAL frames (0 = until a key),
;                             returns carry set when a key was pressed
;   $0813  border colour, background colour, $D018 value (patched by the writer)
;   dane   the screen data, appended by the writer right after the player
;
; Data: records of [time lo, time hi][screen runs][colour runs]. A run list is (skip, length)
; pairs, ended by a skip of $FF; a skip moves the write position forward. A length below $80 is
; followed by that many bytes to copy; $80+n by one byte to write n times; $C0+n by a distance d:
; n cells are copied from d cells further on (still the old screen there: runs go forward). The first record paints over a screen of spaces in the background colour; a record
; whose time is 0 at the start of the data waits for a key; a time of 0 later on loops back to
; the second record.

ZRODLO = $FB            ; data pointer
CEL    = $FD            ; screen or colour RAM pointer
PRZENIESIENIE = $C0     ; run lengths from here on are moves

        .segment "STUB"
        .word   koniec_linii
        .word   10
        .byte   $9E, "2061", 0
koniec_linii:
        .word   0

        .segment "CODE"
wejscie:
        jmp     start
hak_czekania:
        jmp     czekaj_ramki
kolor_ramki:
        .byte   14
kolor_tla:
        .byte   6
zestaw:
        .byte   $15

        .assert wejscie = $080D, error, "the SYS address moved"
        .assert hak_czekania = $0810, error, "the wait hook moved"
        .assert kolor_ramki = $0813, error, "the parameters moved"

start:
        sei
        lda     $01
        sta     stary_port
        lda     #$36            ; BASIC ROM out: the data may reach $CFFF
        sta     $01
        lda     $D020
        sta     stara_ramka
        lda     $D021
        sta     stare_tlo
        lda     $D018
        sta     stary_zestaw
        lda     $0291
        sta     stara_blokada
        lda     #$80            ; Shift+C= must not switch the character set
        sta     $0291

        lda     #0              ; the key that started the program must be let go first
        sta     $DC00
@puszczony:
        lda     $DC01
        cmp     #$FF
        bne     @puszczony

        lda     kolor_ramki
        sta     $D020
        lda     kolor_tla
        sta     $D021
        lda     zestaw
        sta     $D018

        ldx     #0
@czysc:
        lda     #$20
        sta     $0400,x
        sta     $0500,x
        sta     $0600,x
        sta     $06E8,x
        lda     kolor_tla
        sta     $D800,x
        sta     $D900,x
        sta     $DA00,x
        sta     $DAE8,x
        inx
        bne     @czysc

        lda     #<dane
        sta     ZRODLO
        lda     #>dane
        sta     ZRODLO+1
        jsr     rekord
        lda     ZRODLO
        sta     petla
        lda     ZRODLO+1
        sta     petla+1

glowna:
        lda     czas
        ldx     czas+1
        jsr     hak_czekania
        bcs     koniec
        ldy     #0
        lda     (ZRODLO),y
        iny
        ora     (ZRODLO),y
        bne     @dalej
        lda     petla
        sta     ZRODLO
        lda     petla+1
        sta     ZRODLO+1
@dalej:
        jsr     rekord
        jmp     glowna

koniec:
        lda     #$7F
        sta     $DC00
        lda     stara_ramka
        sta     $D020
        lda     stare_tlo
        sta     $D021
        lda     stary_zestaw
        sta     $D018
        lda     stara_blokada
        sta     $0291
        lda     stary_port
        sta     $01
        lda     #0
        sta     $C6             ; nothing left in the keyboard buffer
        lda     #$93            ; clear the screen and home the cursor through the KERNAL
        jsr     $FFD2
        cli
        rts

; One record: the time, then the screen runs and the colour runs.
rekord:
        ldy     #0
        lda     (ZRODLO),y
        sta     czas
        iny
        lda     (ZRODLO),y
        sta     czas+1
        lda     #2
        jsr     dalej
        lda     #$04
        jsr     przebiegi
        lda     #$D8
        ; fall through

; The run list at ZRODLO, written from page A on.
przebiegi:
        sta     CEL+1
        lda     #0
        sta     CEL
@przebieg:
        ldy     #0
        lda     (ZRODLO),y
        cmp     #$FF
        bne     :+
        lda     #1              ; past the end mark
        jmp     dalej
:       clc
        adc     CEL
        sta     CEL
        bcc     :+
        inc     CEL+1
:       iny
        lda     (ZRODLO),y
        sta     ile
        lda     #2
        jsr     dalej
        lda     ile
        beq     @przebieg
        bmi     @operacja
        ldy     #0
@kopiuj:
        lda     (ZRODLO),y
        sta     (CEL),y
        iny
        cpy     ile
        bne     @kopiuj
        lda     ile
        jsr     dalej
        jmp     @przesun
@operacja:
        cmp     #PRZENIESIENIE
        bcs     @przenies
        and     #$3F
        sta     ile
        ldy     #0
        lda     (ZRODLO),y
@wypelniaj:
        sta     (CEL),y
        iny
        cpy     ile
        bne     @wypelniaj
        lda     #1
        jsr     dalej
        jmp     @przesun
@przenies:
        and     #$3F
        sta     ile
        ldy     #0
        lda     (ZRODLO),y
        clc
        adc     CEL
        sta     @skad+1
        lda     CEL+1
        adc     #0
        sta     @skad+2
@przenos:
@skad:  lda     $FFFF,y         ; the address is written above
        sta     (CEL),y
        iny
        cpy     ile
        bne     @przenos
        lda     #1
        jsr     dalej
@przesun:
        lda     ile
        clc
        adc     CEL
        sta     CEL
        bcc     :+
        inc     CEL+1
:       jmp     @przebieg

; ZRODLO += A
dalej:
        clc
        adc     ZRODLO
        sta     ZRODLO
        bcc     :+
        inc     ZRODLO+1
:       rts

; Waits A/X PAL frames on the raster (0: until a key), looking at the keyboard once a frame.
czekaj_ramki:
        sta     licznik
        stx     licznik+1
@ramka:
        lda     $D012
        cmp     #$FB
        bne     @ramka
@wyjdz:
        lda     $D012
        cmp     #$FB
        beq     @wyjdz
        lda     $DC01           ; every keyboard column is selected: any key shows here
        cmp     #$FF
        bne     @klawisz
        lda     licznik
        ora     licznik+1
        beq     @ramka
        lda     licznik
        bne     :+
        dec     licznik+1
:       dec     licznik
        lda     licznik
        ora     licznik+1
        bne     @ramka
        clc
        rts
@klawisz:
        lda     $DC01
        cmp     #$FF
        bne     @klawisz
        sec
        rts

czas:           .word 0
petla:          .word 0
licznik:        .word 0
ile:            .byte 0
stary_port:     .byte 0
stara_ramka:    .byte 0
stare_tlo:      .byte 0
stary_zestaw:   .byte 0
stara_blokada:  .byte 0
dane:
