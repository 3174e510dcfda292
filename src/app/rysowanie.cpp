// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rysowanie.h"

#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "display/warstwywidoczne.h"
#include "editing/klawiatura.h"
#include "editing/mysz.h"

#include <QMouseEvent>

namespace {

QPoint Punkt(const QMouseEvent& z)
{
    return z.position().toPoint();
}

// Combines a cell with the brush by stroke kind. For example, TylkoZnak on a cell that has a
// character keeps its colour and takes the brush's character, while on an empty cell it also takes
// the brush colour. Wymaz keeps the character code and marks the cell empty; an already empty cell
// comes back unchanged.
kvznak NowaWartosc(RodzajPociagniecia rodzaj, kvznak byla, std::uint8_t kolor, std::uint8_t kod)
{
    switch (rodzaj) {
    case RodzajPociagniecia::Maluj:
        return {kolor, kod};
    case RodzajPociagniecia::TylkoKolor:
        // An empty cell has no character to colour.
        return byla.maZnak() ? kvznak{kolor, byla.kod} : byla;
    case RodzajPociagniecia::TylkoZnak:
        return {byla.maZnak() ? byla.kolor : kolor, kod};
    case RodzajPociagniecia::Wymaz:
        return byla.kolor == ZNAK_PUSTY ? byla : kvznak{ZNAK_PUSTY, byla.kod};
    }
    return byla;
}

}  // namespace

// Built anew on each call from the document size and the current view, so a zoom change between
// events is followed.
GeometriaEkranu RysowanieMysza::Geometria() const
{
    const c64kvfile& d = u_.sesja.sesja().dokument();
    return GeometriaEkranu(d.szerokosc(), d.wysokosc(), u_.widok.widok());
}

// Drags the floating block. chwyt_ holds the cell that was grabbed, and each move shifts the block
// by the difference from it. For example, with the grip at (5,3) and the mouse at (7,3), the block
// moves two columns. If an edge lets it move only one, the grip becomes (6,3). A press outside the
// grid leaves chwyt_ empty, so the rest of that drag is ignored.
bool RysowanieMysza::MyszBloku(QEvent::Type typ, QPoint punkt)
{
    SesjaEdycji& s = u_.sesja.sesja();
    const GeometriaEkranu g = Geometria();
    const auto komorka = KomorkaMyszy(g, punkt, typ == QEvent::MouseButtonRelease ? ZdarzenieMyszy::Puszczenie
                                                  : typ == QEvent::MouseMove              ? ZdarzenieMyszy::Ruch
                                                                                          : ZdarzenieMyszy::Wcisniecie);
    if (typ == QEvent::MouseButtonPress) {
        chwyt_ = komorka;
        blokPrzesuniety_ = false;
        return true;
    }
    if (!chwyt_)
        return true;
    if (komorka && *komorka != *chwyt_) {
        const QPoint o = *komorka - *chwyt_;
        s.ZmienStan([&](StanEdycji& st) {
            if (!st.wklejany)
                return;
            const QRect przed = st.wklejany->obszar();
            st.wklejany->Przesun(o.y(), o.x(), g.kolumny, g.wiersze);
            st.wklejany->UstawZaznaczenie(st, g.kolumny, g.wiersze);
            // Held at an edge, the block moves less than the mouse; the grip follows the block.
            chwyt_ = *chwyt_ + (st.wklejany->obszar().topLeft() - przed.topLeft());
        });
        blokPrzesuniety_ = true;
    }
    // blokPrzesuniety_ was cleared on the press, so it is still false here only when the block
    // never moved.
    if (typ == QEvent::MouseButtonRelease) {
        // A click places the block, as Enter does; the end of a drag leaves it floating.
        if (!blokPrzesuniety_)
            s.Klawisz(::Klawisz{Qt::Key_Return}, u_.widok.kolorKursora());
        chwyt_.reset();
    }
    return true;
}

// True when the event is handled here. False passes the press on to selection, which happens only
// with the selection tool and no stroke under way. While pasting, only the left button grabs the
// block; other buttons are swallowed.
bool RysowanieMysza::Wcisniecie(const QMouseEvent& z)
{
    if (u_.sesja.sesja().stan().wklejanie() && !trwa_) {
        if (z.button() == Qt::LeftButton)
            return MyszBloku(QEvent::MouseButtonPress, Punkt(z));
        return true;
    }
    const NarzedzieMyszy narzedzie = u_.widok.narzedzie();
    // A second press during a stroke is swallowed.
    if (narzedzie == NarzedzieMyszy::Zaznaczanie || trwa_)
        return narzedzie != NarzedzieMyszy::Zaznaczanie;
    if (z.button() != Qt::LeftButton && z.button() != Qt::RightButton)
        return true;
    const QPoint punkt = Punkt(z);
    if (z.button() == Qt::LeftButton && (z.modifiers() & Qt::ControlModifier)) {
        Pipeta(punkt);
        return true;
    }
    if (!KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Wcisniecie))
        return true;
    if (!MoznaEdytowac(u_))
        return true;
    // The right button always erases. Shift and Alt only matter with the pen, and Shift wins when
    // both are held, giving TylkoKolor.
    rodzaj_ = z.button() == Qt::RightButton                ? RodzajPociagniecia::Wymaz
              : narzedzie != NarzedzieMyszy::Pioro          ? RodzajPociagniecia::Maluj
              : (z.modifiers() & Qt::ShiftModifier)         ? RodzajPociagniecia::TylkoKolor
              : (z.modifiers() & Qt::AltModifier)           ? RodzajPociagniecia::TylkoZnak
                                                            : RodzajPociagniecia::Maluj;
    trwa_ = true;
    ostatni_ = punkt;
    // A stroke is a step of its own, never the end of a burst of typing.
    u_.sesja.sesja().ZamknijSerie();
    // The pen paints the pressed cell at once (a route from the point to itself). Shapes remember
    // their start cell and show a preview until release.
    if (narzedzie == NarzedzieMyszy::Pioro) {
        Maluj(KomorkiTrasy(Geometria(), punkt, punkt), "krok_pioro", true);
    } else {
        poczatek_ = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Wcisniecie);
        podglad_ = Ksztalt(punkt, z.modifiers());
    }
    return true;
}

bool RysowanieMysza::Ruch(const QMouseEvent& z)
{
    if (chwyt_)
        return MyszBloku(QEvent::MouseMove, Punkt(z));
    if (!trwa_)
        return u_.widok.narzedzie() != NarzedzieMyszy::Zaznaczanie;
    const QPoint punkt = Punkt(z);
    // The pen paints the whole route from the previous point, so fast movement leaves no gaps. Its
    // edits carry Seria::Pioro between the ZamknijSerie calls at press and release.
    if (u_.widok.narzedzie() == NarzedzieMyszy::Pioro)
        Maluj(KomorkiTrasy(Geometria(), ostatni_, punkt), "krok_pioro", true);
    else
        podglad_ = Ksztalt(punkt, z.modifiers());
    ostatni_ = punkt;
    return true;
}

bool RysowanieMysza::Puszczenie(const QMouseEvent& z)
{
    if (chwyt_)
        return MyszBloku(QEvent::MouseButtonRelease, Punkt(z));
    if (!trwa_)
        return u_.widok.narzedzie() != NarzedzieMyszy::Zaznaczanie;
    // The other button released during a stroke does not end it.
    if (z.buttons() & (Qt::LeftButton | Qt::RightButton))
        return true;
    // The release point is painted or previewed before the stroke ends, so the shape ends where
    // the button came up.
    Ruch(z);
    trwa_ = false;
    const NarzedzieMyszy narzedzie = u_.widok.narzedzie();
    if (narzedzie == NarzedzieMyszy::Linia || narzedzie == NarzedzieMyszy::Prostokat
        || narzedzie == NarzedzieMyszy::ProstokatPelny) {
        // A moved-from vector has unspecified contents; clearing it leaves no preview shown after
        // the shape is painted.
        const std::vector<QPoint> komorki = std::move(podglad_);
        podglad_.clear();
        Maluj(komorki, narzedzie == NarzedzieMyszy::Linia ? "krok_linia" : "krok_prostokat", false);
    }
    poczatek_.reset();
    u_.sesja.sesja().ZamknijSerie();
    return true;
}

// Without a start cell or with the end off the grid, the previous preview stays. Shift snaps a
// line to a 45° step and turns a rectangle into a square. Each row segment expands inclusively:
// row 2, columns 4 to 6, gives (4,2), (5,2) and (6,2).
std::vector<QPoint> RysowanieMysza::Ksztalt(QPoint punkt, Qt::KeyboardModifiers modyfikatory) const
{
    const std::optional<QPoint> koniec = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Puszczenie);
    if (!poczatek_ || !koniec)
        return podglad_;
    const bool shift = modyfikatory & Qt::ShiftModifier;
    if (u_.widok.narzedzie() == NarzedzieMyszy::Linia)
        return KomorkiLinii(*poczatek_, shift ? KoniecLinii45(*poczatek_, *koniec) : *koniec);
    const Prostokat p = ProstokatMiedzy(*poczatek_, shift ? RogKwadratu(*poczatek_, *koniec) : *koniec);
    std::vector<QPoint> komorki;
    for (const OdcinekWiersza& o :
         OdcinkiProstokata(p, u_.widok.narzedzie() == NarzedzieMyszy::ProstokatPelny))
        for (std::int32_t k = o.kolumna1; k <= o.kolumna2; ++k)
            komorki.emplace_back(k, o.wiersz);
    return komorki;
}

// An empty list makes no edit and so no history step. The brush colour and character are read once
// for the whole call. Cells for which p.znak gives nothing are skipped.
void RysowanieMysza::Maluj(const std::vector<QPoint>& komorki, const char* klucz, bool pioro)
{
    if (komorki.empty())
        return;
    const auto kolor = std::uint8_t(u_.widok.kolorKursora());
    const std::uint8_t kod = u_.widok.znakPedzla();
    const RodzajPociagniecia rodzaj = rodzaj_;
    u_.sesja.sesja().Edytuj(
        klucz,
        [&](PisarzKomorek& p) {
            for (const QPoint& c : komorki)
                if (const kvznak* byla = p.znak(c.y(), c.x()))
                    p.Zapisz(c.y(), c.x(), NowaWartosc(rodzaj, *byla, kolor, kod));
        },
        pioro ? Seria::Pioro : Seria::Brak);
}

// Takes the character and colour the screen shows at the cell, counting the frame and the floating
// block. Nothing changes off the grid or when the cell shows no character.
void RysowanieMysza::Pipeta(QPoint punkt)
{
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Wcisniecie);
    if (!c)
        return;
    const ScenaEkranu scena = u_.pulpit.Scena();
    const std::optional<kvznak> z = ZnakNaEkranie(*scena.dokument, scena.aktualnaKlatka, c->y(), c->x(), scena.wklejany);
    if (!z)
        return;
    u_.widok.UstawZnakPedzla(z->kod);
    u_.widok.UstawKolorKursora(z->kolor);
}
