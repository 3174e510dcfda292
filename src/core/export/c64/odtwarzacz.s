; SPDX-License-Identifier: GPL-3.0-or-later
; The C64 player embedded in exported programs.
;
; Layout the writer, the reader of our programs and the test harness rely on (checked by .assert):
;   $0801  BASIC line "10 SYS2061"
;   $080D  JMP start
;   $0810  JMP czekaj_ramki   waits for the next vertical blank; A = the PAL frame counter after
;                             it (counting down), carry set when a key was pressed
;   $0813  border colour, background colour, $D018 value for the screen at $0400 (patched by
;          the writer)
;   $0816  JMP start_zegara   starts the PAL frame counter at the vertical blank; A = its value
;   $0C00  the second screen (room in the file)
;   $1000  the screen data, appended by the writer
;
; Time: CIA 2's timer A runs one PAL frame (63 cycles x 312 lines), started at raster line $FB
; below the text, and timer B counts its underflows, so frames are counted while the player
; writes. Screen codes go to the hidden one of two screens, which is shown by a switch of $D018
; at the vertical blank; colour RAM follows right after the switch, from the top of the screen,
; ahead of the beam.
;
; Data: records of [time lo, time hi][screen runs][colour runs], each the change from the frame
; before. A run list is (skip, length) pairs, ended by a skip of $FF; a skip moves the write
; position forward. A length below $80 is followed by that many bytes to copy; $80+n by one byte
; to write n times; $C0+n by a distance d: n cells are copied from d cells further on (still the
; old screen there: runs go forward). The first record paints over a screen of spaces in the
; background colour; a first record whose time is 0 is a still, shown until a key; a time of 0
; later on loops back to the second record. The hidden screen is one frame behind the shown one:
; it gets the shown frame's screen runs again, then the next frame's.

ZRODLO = $FB            ; data pointer
CEL    = $FD            ; screen or colour RAM pointer
PRZENIESIENIE = $C0     ; run lengths from here on are moves
EKRAN_A = $04           ; pages of the two screens
EKRAN_B = $0C
KOLORY = $D8
CYKLE_RAMKI = 63 * 312  ; one PAL frame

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
hak_zegara:
        jmp     start_zegara

        .assert wejscie = $080D, error, "the SYS address moved"
        .assert hak_czekania = $0810, error, "the wait hook moved"
        .assert kolor_ramki = $0813, error, "the parameters moved"
        .assert hak_zegara = $0816, error, "the clock hook moved"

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
        lda     $DD0E
        sta     stary_cra
        lda     $DD0F
        sta     stary_crb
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
        and     #$0F
        sta     zestaw_znakow

        ldx     #0
@czysc:
        lda     #$20
        sta     $0400,x
        sta     $0500,x
        sta     $0600,x
        sta     $06E8,x
        sta     $0C00,x
        sta     $0D00,x
        sta     $0E00,x
        sta     $0EE8,x
        lda     kolor_tla
        sta     $D800,x
        sta     $D900,x
        sta     $DA00,x
        sta     $DAE8,x
        inx
        bne     @czysc

        lda     #EKRAN_B
        sta     ukryty
        lda     #<pusta
        sta     poprzednie
        lda     #>pusta
        sta     poprzednie+1
        lda     #0
        sta     petla+1         ; no loop point until the first record is shown
        sta     pozostalo+1
        lda     #1              ; the first frame appears at the first vertical blank it is ready for
        sta     pozostalo
        lda     #<dane
        sta     ZRODLO
        lda     #>dane
        sta     ZRODLO+1
        jsr     hak_zegara
        sta     ostatni

glowna:
        ldy     #0
        lda     (ZRODLO),y
        iny
        ora     (ZRODLO),y
        bne     @rekord
        lda     petla+1
        beq     @rekord         ; the first record: a still
        lda     petla
        sta     ZRODLO
        lda     petla+1
        sta     ZRODLO+1
@rekord:
        ldy     #0
        lda     (ZRODLO),y
        sta     nowy_czas
        iny
        lda     (ZRODLO),y
        sta     nowy_czas+1
        lda     #2
        jsr     dalej
        ; The hidden screen catches up with the shown frame, then takes the new one.
        lda     ZRODLO
        pha
        lda     ZRODLO+1
        pha
        lda     poprzednie
        sta     ZRODLO
        lda     poprzednie+1
        sta     ZRODLO+1
        lda     ukryty
        jsr     przebiegi
        pla
        sta     ZRODLO+1
        sta     poprzednie+1
        pla
        sta     ZRODLO
        sta     poprzednie
        lda     ukryty
        jsr     przebiegi
        ; The shown frame stays for its time, counted from the vertical blank it appeared at.
@czekaj:
        jsr     hak_czekania
        bcs     koniec
        tax
        eor     #$FF            ; A = ostatni - A, the frames that passed
        sec
        adc     ostatni
        stx     ostatni
        sta     ile
        lda     pozostalo
        sec
        sbc     ile
        sta     pozostalo
        lda     pozostalo+1
        sbc     #0
        sta     pozostalo+1
        bcc     @pokaz          ; past its time (times go up to 65535 frames: no sign)
        ora     pozostalo
        bne     @czekaj
@pokaz:
        lda     ukryty          ; screen at page p: $D018 bits 4-7 = p / 4
        asl
        asl
        ora     zestaw_znakow
        sta     $D018
        lda     #KOLORY
        jsr     przebiegi
        lda     nowy_czas
        sta     pozostalo
        lda     nowy_czas+1
        sta     pozostalo+1
        lda     ukryty
        eor     #(EKRAN_A ^ EKRAN_B)
        sta     ukryty
        lda     petla+1
        bne     @dalej
        lda     ZRODLO
        sta     petla
        lda     ZRODLO+1
        sta     petla+1
        lda     pozostalo
        ora     pozostalo+1
        beq     @stopklatka
@dalej:
        jmp     glowna
@stopklatka:
        jsr     hak_czekania
        bcc     @stopklatka

koniec:
        lda     #$7F
        sta     $DC00
        lda     stary_cra
        sta     $DD0E
        lda     stary_crb
        sta     $DD0F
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

; Starts the frame counter: timer B counts timer A's underflows, timer A runs one PAL frame
; from raster line $FB on. No interrupts: the player reads the counter.
start_zegara:
        lda     #$7F
        sta     $DD0D
        lda     #0
        sta     $DD0E
        sta     $DD0F
        lda     #<(CYKLE_RAMKI - 1)
        sta     $DD04
        lda     #>(CYKLE_RAMKI - 1)
        sta     $DD05
        lda     #$FF
        sta     $DD06
        sta     $DD07
        lda     #$51            ; B: counts A's underflows, loaded, running
        sta     $DD0F
        lda     $DD0D
@poza:
        lda     $D012           ; the line is entered, not caught in the middle
        cmp     #$FB
        beq     @poza
@linia:
        lda     $D012
        cmp     #$FB
        bne     @linia
        lda     #$11            ; A: continuous, loaded, running
        sta     $DD0E
        lda     $DD06
        rts

; Waits for the next vertical blank, looking at the keyboard then.
czekaj_ramki:
        lda     $DD06
@ramka:
        cmp     $DD06
        beq     @ramka
        sec
        sbc     #1
        pha
        lda     $DC01           ; every keyboard column is selected: any key shows here
        cmp     #$FF
        bne     @klawisz
        pla
        clc
        rts
@klawisz:
        lda     $DC01
        cmp     #$FF
        bne     @klawisz
        pla
        sec
        rts

pusta:          .byte $FF       ; the run list of no change
zestaw_znakow:  .byte 0
nowy_czas:      .word 0
pozostalo:      .word 0
petla:          .word 0
poprzednie:     .word 0
ukryty:         .byte 0
ostatni:        .byte 0
ile:            .byte 0
stary_port:     .byte 0
stara_ramka:    .byte 0
stare_tlo:      .byte 0
stary_zestaw:   .byte 0
stara_blokada:  .byte 0
stary_cra:      .byte 0
stary_crb:      .byte 0

        .segment "EKRAN"
drugi_ekran:    .res 1024, $20
        .assert drugi_ekran = EKRAN_B * 256, error, "the second screen moved"
dane = drugi_ekran + 1024
