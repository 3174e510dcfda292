// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/sesja.h"

#include "editing/narzedzia.h"
#include "editing/warstwy.h"

#include <algorithm>

// Implements the session's operations, each wrapped in an Operacja guard. The outermost guard
// snapshots cursor, frame, layer, modes, floating block, file name and history position into an
// Obraz. Its destructor calls Oglos, which clamps the state into the document, compares a fresh
// snapshot with the old one and emits zmieniono with the parts that differ, plus the document
// changes gathered in oczekujace_. Cell edits go through a PisarzKomorek whose patches Zatwierdz
// moves into the history. Other steps reach the history through Dodaj, which fills oczekujace_
// itself. Nested operations only move glebokosc_, so one notice covers the whole outer call.
class SesjaEdycji::Operacja {
public:
    // Only the guard that raises the depth from 0 takes the snapshot; inner guards just count.
    // Klawisz calling Edytuj therefore yields one notice, not two.
    explicit Operacja(SesjaEdycji& s) : s_(s)
    {
        if (s_.glebokosc_++ == 0)
            przed_ = s_.Zapamietaj();
    }
    // The notice fires in the destructor, so it follows everything done in the scope, including a
    // return expression such as return Zatwierdz(pisarz), which is evaluated before the guard
    // dies.
    ~Operacja()
    {
        if (--s_.glebokosc_ == 0)
            s_.Oglos(przed_);
    }
    // A copied guard would lower the depth twice and announce early.
    Operacja(const Operacja&) = delete;
    Operacja& operator=(const Operacja&) = delete;

private:
    SesjaEdycji& s_;
    // Stays default-constructed in nested guards, which never read it.
    Obraz przed_{};
};

// A null document is replaced with a 1x1 one, so every *dokument_ below is valid. No guard runs
// here, so creation emits no notice.
SesjaEdycji::SesjaEdycji(std::unique_ptr<c64kvfile> dokument, QString nazwa, bool tylkoDoOdczytu)
    : dokument_(std::move(dokument)), nazwaPliku_(std::move(nazwa))
{
    if (!dokument_)
        dokument_ = std::make_unique<c64kvfile>(1, 1);
    stan_.tylkoDoOdczytu = tylkoDoOdczytu;
}

SesjaEdycji::~SesjaEdycji() = default;

// The block is held as a pointer plus its column, row and layer, so placing, moving or dropping it
// all show as a Wklejanie change. With no block these fields are 0, 0 and -1.
SesjaEdycji::Obraz SesjaEdycji::Zapamietaj() const
{
    const StanEdycji& s = stan_;
    const BlokPlywajacy* b = s.wklejany.get();
    return {{s.kursorWiersz, s.kursorKolumna, s.zaznaczenieWiersz, s.zaznaczenieKolumna},
            s.aktualnaKlatka,
            s.aktualnaWarstwa,
            s.trybKlawiatury,
            s.negatyw,
            s.przechodzenie,
            s.wypelnianie,
            s.tylkoDoOdczytu,
            b,
            b ? b->blok.kolumna : 0,
            b ? b->blok.wiersz : 0,
            b ? b->warstwaWklejania : -1,
            nazwaPliku_,
            historia_.indeks(),
            historia_.liczbaKrokow(),
            historia_.czysta()};
}

// PoprawStan runs before the after-snapshot, so a cursor pushed back by a shrink is reported as
// moved. The pending set is taken and emptied before emitting, so a handler that starts another
// operation begins clean.
void SesjaEdycji::Oglos(const Obraz& p)
{
    PoprawStan();
    const Obraz t = Zapamietaj();
    ZmianySesji z = std::move(oczekujace_);
    oczekujace_ = {};
    // The four values are cursor row and column, then anchor row and column; any one differing
    // marks Kursor.
    if (!std::equal(std::begin(p.kursor), std::end(p.kursor), std::begin(t.kursor)))
        z.stan |= CzescStanu::Kursor;
    if (p.klatka != t.klatka)
        z.stan |= CzescStanu::Klatka;
    if (p.warstwa != t.warstwa)
        z.stan |= CzescStanu::Warstwa;
    if (p.tryb != t.tryb || p.negatyw != t.negatyw || p.przechodzenie != t.przechodzenie)
        z.stan |= CzescStanu::Tryby;
    if (p.blok != t.blok || p.blokKolumna != t.blokKolumna || p.blokWiersz != t.blokWiersz || p.blokWarstwa != t.blokWarstwa)
        z.stan |= CzescStanu::Wklejanie;
    if (p.wypelnianie != t.wypelnianie)
        z.stan |= CzescStanu::Wypelnianie;
    if (p.plik != t.plik || p.tylkoDoOdczytu != t.tylkoDoOdczytu)
        z.stan |= CzescStanu::Plik;
    // OznaczZapisany alone, for example, changes only the clean flag and still sets historia.
    if (p.indeks != t.indeks || p.liczba != t.liczba || p.czysta != t.czysta)
        z.historia = true;
    // An operation that changed nothing the snapshot tracks and queued nothing is not announced.
    if (!z.puste())
        emit zmieniono(z);
}

void SesjaEdycji::UstawNazwePliku(const QString& nazwa)
{
    Operacja op(*this);
    nazwaPliku_ = nazwa;
}

// Read-only ends because a save has just succeeded; the clean mark moves to the current history
// position.
void SesjaEdycji::OznaczZapisany()
{
    Operacja op(*this);
    stan_.tylkoDoOdczytu = false;
    historia_.OznaczCzysta();
    // The first save stamped its date.
    oczekujace_.pola |= PoleDokumentu::Teksty;
}

void SesjaEdycji::OznaczNiezapisany()
{
    Operacja op(*this);
    historia_.OznaczNiezapisana();
}

void SesjaEdycji::PrzejmijTryby(const StanEdycji& p)
{
    Operacja op(*this);
    stan_.trybKlawiatury = p.trybKlawiatury;
    stan_.przechodzenie = p.przechodzenie;
    stan_.negatyw = p.negatyw;
}

// The callback may set anything; out-of-range values are clamped by PoprawStan before the notice.
void SesjaEdycji::ZmienStan(const std::function<void(StanEdycji&)>& zmiana)
{
    Operacja op(*this);
    zmiana(stan_);
}

void SesjaEdycji::PrzejdzDo(std::int32_t klatka, std::int32_t warstwa)
{
    Operacja op(*this);
    const CelKlatki cel = ::PrzejdzDoKlatki(*dokument_, klatka, warstwa);
    stan_.aktualnaKlatka = cel.klatka;
    stan_.aktualnaWarstwa = cel.warstwa;
}

void SesjaEdycji::ZamknijSerie()
{
    historia_.ZamknijSerie();
}

// Called inside an operation's scope. The region is queued before the patches are moved into the
// history, since latki is read-only after the move.
bool SesjaEdycji::Zatwierdz(PisarzKomorek& pisarz)
{
    LatkiKomorek latki = pisarz.Zakoncz();
    // A transaction that wrote nothing adds no step and queues no region.
    if (latki.puste())
        return false;
    oczekujace_.komorki.push_back({pisarz.klatka(), pisarz.warstwa(), latki.obszar});
    historia_.DodajKomorki(*dokument_, pisarz.klucz(), pisarz.klatka(), pisarz.warstwa(), pisarz.seria(),
                           std::move(latki));
    return true;
}

bool SesjaEdycji::Edytuj(const char* klucz, const Edycja& edycja, Seria seria)
{
    return Edytuj(stan_.aktualnaKlatka, stan_.aktualnaWarstwa, klucz, edycja, seria);
}

bool SesjaEdycji::Edytuj(std::int32_t klatka, std::int32_t warstwa, const char* klucz, const Edycja& edycja,
                         Seria seria)
{
    Operacja op(*this);
    PisarzKomorek pisarz(*dokument_, klatka, warstwa, klucz, seria);
    edycja(pisarz);
    return Zatwierdz(pisarz);
}

// If the key wrote cells, the burst stays open and the result is returned as is; otherwise
// wynik.dalej decides what follows.
WynikKlawisza SesjaEdycji::Klawisz(const ::Klawisz& klawisz, std::int32_t kolor)
{
    Operacja op(*this);
    PisarzKomorek pisarz(*dokument_, stan_.aktualnaKlatka, stan_.aktualnaWarstwa, "krok_pisanie");
    WynikKlawisza wynik = ObsluzKlawisz(pisarz, stan_, klawisz, kolor);
    if (Zatwierdz(pisarz))
        return wynik;  // the burst goes on
    using Dalej = WynikKlawisza::Dalej;
    switch (wynik.dalej) {
    // The burst is closed first, so a committed block becomes a step of its own rather than
    // merging into typing.
    case Dalej::Wklejanie:
        historia_.ZamknijSerie();
        KlawiszWklejania(klawisz);
        break;
    // The fill is its own transaction on the current layer; fill mode is disarmed afterwards even
    // when the fill wrote nothing.
    case Dalej::Wypelnij:
        historia_.ZamknijSerie();
        Edytuj("krok_wypelnienie",
               [&](PisarzKomorek& p) { WypelnijOdKursora(p, stan_, wynik.kodWypelnienia, kolor); });
        stan_.wypelnianie = false;
        break;
    case Dalej::Nic:
        break;
    default:
        // Moving the cursor, or a key that changed nothing, ends a burst of typing; a modifier alone
        // does not.
        if (klawisz.klawisz != Qt::Key_Shift && klawisz.klawisz != Qt::Key_Control)
            historia_.ZamknijSerie();
    }
    return wynik;
}

void SesjaEdycji::KlawiszWklejania(const ::Klawisz& klawisz)
{
    // Arrow moves come back as Odswiez and end here; a result with no floating block also ends
    // here.
    const WynikUstawiania w = ObsluzKlawiszWklejania(*dokument_, stan_, klawisz);
    if (w.dalej == WynikUstawiania::Dalej::Odswiez || !stan_.wklejany)
        return;
    if (w.dalej == WynikUstawiania::Dalej::Zatwierdz) {
        // The block's layer need not be the current one.
        const BlokPlywajacy& blok = *stan_.wklejany;
        // The reference to the block stays valid through Edytuj because the block is only reset
        // after it returns.
        Edytuj(stan_.aktualnaKlatka, blok.warstwaWklejania, "krok_wklejenie",
               [&](PisarzKomorek& p) { blok.Zatwierdz(p); });
    }
    // Reached for both Zatwierdz and Anuluj, so the block never floats after either.
    stan_.wklejany.reset();
}

bool SesjaEdycji::OdwrocZaznaczenie()
{
    return Edytuj("krok_negatyw", [&](PisarzKomorek& p) { ::OdwrocZaznaczenie(p, stan_); });
}

bool SesjaEdycji::PokolorujZaznaczenie(std::int32_t kolor)
{
    return Edytuj("krok_kolor", [&](PisarzKomorek& p) { ::PokolorujZaznaczenie(p, stan_, kolor); });
}

bool SesjaEdycji::ZmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    // Refused before any guard, so a size below 1 or an unchanged size emits nothing.
    if (szerokosc < 1 || wysokosc < 1 || (szerokosc == dokument_->szerokosc() && wysokosc == dokument_->wysokosc()))
        return false;
    Operacja op(*this);
    historia_.Dodaj(std::make_unique<ZmianaRozmiaru>(*dokument_, szerokosc, wysokosc), oczekujace_);
    // Cursor and anchor go to 0,0, which fit any size of at least 1x1.
    stan_.kursorWiersz = stan_.kursorKolumna = stan_.zaznaczenieWiersz = stan_.zaznaczenieKolumna = 0;
    return true;
}

bool SesjaEdycji::ZmienKolory(std::int32_t ramka, std::int32_t tlo)
{
    // Colours are clamped before the comparison: a border of 20 becomes 15, and if the border
    // already is 15 and the background is unchanged, nothing happens.
    const auto r = std::uint8_t(std::clamp(ramka, 0, 15));
    const auto t = std::uint8_t(std::clamp(tlo, 0, 15));
    if (r == dokument_->kolorRamki && t == dokument_->kolorTla)
        return false;
    Operacja op(*this);
    historia_.Dodaj(std::make_unique<ZmianaKolorowEkranu>(*dokument_, r, t), oczekujace_);
    return true;
}

// The step runs first, so potem sees the state after it; both are told in one notice.
void SesjaEdycji::Wykonaj(std::unique_ptr<KrokHistorii> krok, const std::function<void(StanEdycji&)>& potem)
{
    Operacja op(*this);
    if (krok)
        historia_.Dodaj(std::move(krok), oczekujace_);
    if (potem)
        potem(stan_);
}

// Read-only alone returns its single key. Otherwise the floating block and armed fill can both be
// listed. Layer visibility and lock are not checked here.
QStringList SesjaEdycji::OdmowaCofniecia() const
{
    QStringList odmowa = OdmowaZmiany(stan_);
    if (!odmowa.isEmpty())
        return odmowa;
    if (stan_.wklejanie())
        odmowa << QStringLiteral("trwa_ustawianie_obiektu");
    if (stan_.wypelnianie)
        odmowa << QStringLiteral("trwa_floodfill");
    return odmowa;
}

bool SesjaEdycji::Cofnij() { return Krok(false); }

bool SesjaEdycji::Powtorz() { return Krok(true); }

bool SesjaEdycji::Krok(bool naprzod)
{
    Operacja op(*this);
    // Historia answers with the step's frame, or nullopt when there is nothing to undo or redo.
    const std::optional<std::int32_t> klatka = naprzod ? historia_.Powtorz(oczekujace_) : historia_.Cofnij(oczekujace_);
    if (!klatka)
        return false;
    // The step's frame comes into view.
    if (*klatka >= 0 && dokument_->klatka(*klatka))
        stan_.aktualnaKlatka = *klatka;
    // A layer the step puts back (an undone delete, a redone add) becomes the current one.
    for (const ZmianaWarstw& w : oczekujace_.warstwy)
        if (w.rodzaj == ZmianaWarstw::Rodzaj::Dodana && w.klatka == stan_.aktualnaKlatka)
            stan_.aktualnaWarstwa = w.na;
    return true;
}

void SesjaEdycji::PoprawStan()
{
    const c64kvfile& d = *dokument_;
    StanEdycji& s = stan_;
    // max(size-1, 0) keeps the upper bound at least 0 for clamp. A cursor row of 30 in a 25-row
    // document becomes 24.
    s.kursorWiersz = std::clamp(s.kursorWiersz, 0, std::max(d.wysokosc() - 1, 0));
    s.kursorKolumna = std::clamp(s.kursorKolumna, 0, std::max(d.szerokosc() - 1, 0));
    s.zaznaczenieWiersz = std::clamp(s.zaznaczenieWiersz, 0, std::max(d.wysokosc() - 1, 0));
    s.zaznaczenieKolumna = std::clamp(s.zaznaczenieKolumna, 0, std::max(d.szerokosc() - 1, 0));
    s.aktualnaKlatka = std::clamp(s.aktualnaKlatka, 0, std::max(d.liczbaKlatek() - 1, 0));
    const kvklatka* k = d.klatka(s.aktualnaKlatka);
    // The layer is clamped against the already clamped frame; with no frame it becomes 0.
    s.aktualnaWarstwa = std::clamp(s.aktualnaWarstwa, 0, k ? std::max(k->liczbaWarstw() - 1, 0) : 0);
}
