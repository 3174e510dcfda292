// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/modelwarstw.h"

#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <QColor>
#include <QFont>

ModelWarstw::ModelWarstw(QObject* rodzic) : QAbstractItemModel(rodzic) {}

void ModelWarstw::UstawDokument(const c64kvfile* dokument, int klatka, int aktualnaWarstwa)
{
    // A full reset. `liczba_` drops to 0 when there is no document or no such frame. The
    // `widziane_` snapshot is rebuilt inside the reset, so later comparisons start from what the
    // views were just told.
    beginResetModel();
    dokument_ = dokument;
    klatka_ = klatka;
    const kvklatka* k = dokument ? dokument->klatka(klatka) : nullptr;
    liczba_ = k ? k->liczbaWarstw() : 0;
    aktualna_ = aktualnaWarstwa;
    ZapamietajWszystkie();
    endResetModel();
}

void ModelWarstw::UstawKlatke(int klatka, int aktualnaWarstwa)
{
    const kvklatka* k = dokument_ ? dokument_->klatka(klatka) : nullptr;
    // A missing frame, a different layer count, or no layers at all needs the full reset. With the
    // same count, rows keep their places and only their looks are compared.
    if (!k || k->liczbaWarstw() != liczba_ || liczba_ == 0) {
        UstawDokument(dokument_, klatka, aktualnaWarstwa);
        return;
    }
    klatka_ = klatka;
    aktualna_ = aktualnaWarstwa;
    // Frames copied from one another usually look alike: then the views hear nothing.
    Uzgodnij();
}

void ModelWarstw::UstawJezyk(const ListaNazw* jezyk)
{
    jezyk_ = jezyk;
    // Texts such as the unnamed placeholder and tooltips come from `jezyk_`, so the headers and
    // every cell are announced again after the snapshot is refreshed.
    emit headerDataChanged(Qt::Horizontal, 0, LiczbaKolumn - 1);
    ZapamietajWszystkie();
    if (liczba_ > 0)
        emit dataChanged(index(0, 0), index(liczba_ - 1, LiczbaKolumn - 1));
}

void ModelWarstw::UstawIkony(QIcon okoOtwarte, QIcon okoZamkniete, QIcon klodkaOtwarta, QIcon klodkaZamknieta)
{
    okoOtwarte_ = std::move(okoOtwarte);
    okoZamkniete_ = std::move(okoZamkniete);
    klodkaOtwarta_ = std::move(klodkaOtwarta);
    klodkaZamknieta_ = std::move(klodkaZamknieta);
    emit headerDataChanged(Qt::Horizontal, 0, LiczbaKolumn - 1);
    // The range ends at `KolumnaBlokada` and names only DecorationRole, because the icons are all
    // that changed.
    if (liczba_ > 0)
        emit dataChanged(index(0, 0), index(liczba_ - 1, KolumnaBlokada), {Qt::DecorationRole});
}

void ModelWarstw::UstawAktualnaWarstwe(int warstwa)
{
    if (warstwa == aktualna_)
        return;
    const int stara = aktualna_;
    aktualna_ = warstwa;
    // Both rows are refreshed because the bold moves from the old row to the new one.
    // `ZmienionyWiersz` ignores an index that is out of range, so "no current layer" is also
    // accepted.
    ZmienionyWiersz(stara);
    ZmienionyWiersz(warstwa);
}

QModelIndex ModelWarstw::IndeksWarstwy(int warstwa, int kolumna) const
{
    return index(WierszWarstwy(warstwa), kolumna);
}

void ModelWarstw::Zastosuj(const ZmianaWarstw& z)
{
    // The model shows only frame `klatka_`, so changes to other frames are dropped.
    if (z.klatka != klatka_)
        return;
    switch (z.rodzaj) {
    case ZmianaWarstw::Rodzaj::Dodana: WarstwaDodana(z.na); break;
    case ZmianaWarstw::Rodzaj::Usunieta: WarstwaUsunieta(z.z); break;
    case ZmianaWarstw::Rodzaj::Przeniesiona: WarstwaPrzeniesiona(z.z, z.na); break;
    case ZmianaWarstw::Rodzaj::Flagi:
    case ZmianaWarstw::Rodzaj::Nazwa: WarstwaZmieniona(z.z); break;
    case ZmianaWarstw::Rodzaj::Brak: break;
    }
}

void ModelWarstw::WarstwaDodana(int indeks)
{
    if (indeks < 0 || indeks > liczba_)
        return;
    // Rows count from the top, so layer `indeks` of the new stack sits at row liczba_ - indeks.
    const int wiersz = liczba_ - indeks;
    beginInsertRows({}, wiersz, wiersz);
    ++liczba_;
    // The current index moves up when the insertion lands at or below it, so it keeps pointing at
    // the same layer.
    if (aktualna_ >= indeks)
        ++aktualna_;
    // Added inside the insert bracket, so `widziane_` keeps exactly one entry per row. `Uzgodnij`
    // then picks up rows whose look changed as a result, such as the bold.
    widziane_.insert(widziane_.begin() + wiersz, WygladWiersza(wiersz));
    endInsertRows();
    Uzgodnij();
}

void ModelWarstw::WarstwaUsunieta(int indeks)
{
    if (indeks < 0 || indeks >= liczba_)
        return;
    const int wiersz = WierszWarstwy(indeks);
    beginRemoveRows({}, wiersz, wiersz);
    --liczba_;
    // Only layers above the removed one shift down.
    if (aktualna_ > indeks)
        --aktualna_;
    widziane_.erase(widziane_.begin() + wiersz);
    endRemoveRows();
    // A removed current layer leaves the bold to the layer that takes its index.
    Uzgodnij();
}

void ModelWarstw::WarstwaPrzeniesiona(int z, int na)
{
    if (z == na || z < 0 || na < 0 || z >= liczba_ || na >= liczba_)
        return;
    const int wz = WierszWarstwy(z);
    const int wna = WierszWarstwy(na);
    // Qt names the row before which the moved row lands, counted before the move.
    beginMoveRows({}, wz, wz, {}, wna > wz ? wna + 1 : wna);
    // The current layer follows the moved layer. Any other layer between `z` and `na` shifts one
    // step toward `z`; for example, z 1, na 3, current 2 becomes 1.
    if (aktualna_ == z)
        aktualna_ = na;
    else if (z < aktualna_ && aktualna_ <= na)
        --aktualna_;
    else if (na <= aktualna_ && aktualna_ < z)
        ++aktualna_;
    // `widziane_` is reordered the same way as the rows, so each entry still matches its row.
    Wyglad w = std::move(widziane_[std::size_t(wz)]);
    widziane_.erase(widziane_.begin() + wz);
    widziane_.insert(widziane_.begin() + wna, std::move(w));
    endMoveRows();
    Uzgodnij();
}

void ModelWarstw::WarstwaZmieniona(int indeks)
{
    ZmienionyWiersz(indeks);
}

ModelWarstw::Wyglad ModelWarstw::WygladWiersza(int wiersz) const
{
    const kvklatka* k = dokument_ ? dokument_->klatka(klatka_) : nullptr;
    const int warstwa = WarstwaWiersza(wiersz);
    const kvwarstwa* w = k ? k->warstwa(warstwa) : nullptr;
    // A missing layer gives an empty look, which differs from any stored look of a real layer.
    if (!w)
        return {};
    return {w->nazwa, w->niewidoczna, w->zablokowana, warstwa == aktualna_};
}

void ModelWarstw::ZapamietajWszystkie()
{
    widziane_.resize(std::size_t(liczba_));
    for (int r = 0; r < liczba_; ++r)
        widziane_[std::size_t(r)] = WygladWiersza(r);
}

// Takes a layer index, not a row. It signals only if the row's look differs from the stored
// snapshot.
void ModelWarstw::ZmienionyWiersz(int warstwa)
{
    if (warstwa < 0 || warstwa >= liczba_)
        return;
    const int wiersz = WierszWarstwy(warstwa);
    Wyglad w = WygladWiersza(wiersz);
    if (w == widziane_[std::size_t(wiersz)])
        return;
    widziane_[std::size_t(wiersz)] = std::move(w);
    emit dataChanged(index(wiersz, 0), index(wiersz, LiczbaKolumn - 1));
}

// Compares every row with the snapshot and sends one dataChanged from the first to the last
// changed row; unchanged rows in between are included.
void ModelWarstw::Uzgodnij()
{
    int pierwszy = -1;
    int ostatni = -1;
    for (int r = 0; r < liczba_; ++r) {
        Wyglad w = WygladWiersza(r);
        if (w == widziane_[std::size_t(r)])
            continue;
        widziane_[std::size_t(r)] = std::move(w);
        if (pierwszy < 0)
            pierwszy = r;
        ostatni = r;
    }
    if (pierwszy >= 0)
        emit dataChanged(index(pierwszy, 0), index(ostatni, LiczbaKolumn - 1));
}

bool ModelWarstw::Przelacz(const QModelIndex& indeks)
{
    const kvwarstwa* w = Warstwa(indeks);
    if (!w)
        return false;
    // Passing the current `niewidoczna` asks for the opposite visibility, because RolaWlaczona
    // means "visible" in this column.
    if (indeks.column() == KolumnaWidocznosc)
        return setData(indeks, w->niewidoczna, RolaWlaczona);
    if (indeks.column() == KolumnaBlokada)
        return setData(indeks, !w->zablokowana, RolaWlaczona);
    return false;
}

QModelIndex ModelWarstw::index(int wiersz, int kolumna, const QModelIndex& rodzic) const
{
    // A flat table: any valid parent, or any row or column out of range, gives an invalid index.
    if (rodzic.isValid() || wiersz < 0 || wiersz >= liczba_ || kolumna < 0 || kolumna >= LiczbaKolumn)
        return {};
    return createIndex(wiersz, kolumna);
}

QModelIndex ModelWarstw::parent(const QModelIndex&) const
{
    return {};
}

int ModelWarstw::rowCount(const QModelIndex& rodzic) const
{
    return rodzic.isValid() ? 0 : liczba_;
}

int ModelWarstw::columnCount(const QModelIndex& rodzic) const
{
    return rodzic.isValid() ? 0 : LiczbaKolumn;
}

const kvwarstwa* ModelWarstw::Warstwa(const QModelIndex& indeks) const
{
    // Rejects indexes from other models. The row is turned into a layer index before the lookup.
    if (!indeks.isValid() || indeks.model() != this || !dokument_)
        return nullptr;
    const kvklatka* k = dokument_->klatka(klatka_);
    return k ? k->warstwa(WarstwaWiersza(indeks.row())) : nullptr;
}

QString ModelWarstw::Tekst(const char* klucz) const
{
    return jezyk_ ? jezyk_->wartosc(QLatin1StringView(klucz)) : QString();
}

QVariant ModelWarstw::data(const QModelIndex& indeks, int rola) const
{
    const kvwarstwa* w = Warstwa(indeks);
    if (!w)
        return {};
    const int kolumna = indeks.column();
    const int warstwa = WarstwaWiersza(indeks.row());
    switch (rola) {
    case RolaWarstwa:
        // The layer index, not the row.
        return warstwa;
    case RolaWlaczona:
        // "On" means visible here, so the value is the inverse of `niewidoczna`. The lock column
        // reports `zablokowana` directly.
        if (kolumna == KolumnaWidocznosc)
            return !w->niewidoczna;
        if (kolumna == KolumnaBlokada)
            return w->zablokowana;
        return {};
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (kolumna == KolumnaNazwa)
            return w->nazwa.isEmpty() ? Tekst("vt_beznazwy") : w->nazwa;
        return {};
    case Qt::DecorationRole:
        if (kolumna == KolumnaWidocznosc)
            return w->niewidoczna ? okoZamkniete_ : okoOtwarte_;
        if (kolumna == KolumnaBlokada)
            return w->zablokowana ? klodkaZamknieta_ : klodkaOtwarta_;
        return {};
    case Qt::ToolTipRole:
        if (kolumna == KolumnaWidocznosc)
            return Tekst(w->niewidoczna ? "vt_warstwa_niewidoczna_t" : "vt_warstwa_niewidoczna_n");
        if (kolumna == KolumnaBlokada)
            return Tekst(w->zablokowana ? "vt_warstwa_zablokowana_t" : "vt_warstwa_zablokowana_n");
        return {};
    case Qt::FontRole: {
        // The default font is kept unless the row is the current layer or unnamed. The current
        // layer is bold, and the unnamed placeholder is italic.
        if (warstwa != aktualna_ && !w->nazwa.isEmpty())
            return {};
        QFont f;
        f.setBold(warstwa == aktualna_);
        f.setItalic(w->nazwa.isEmpty());
        return f;
    }
    case Qt::ForegroundRole:
        if (w->nazwa.isEmpty())
            return QColor(80, 80, 80);
        return {};
    case Qt::TextAlignmentRole:
        if (kolumna != KolumnaNazwa)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

bool ModelWarstw::setData(const QModelIndex& indeks, const QVariant& wartosc, int rola)
{
    const kvwarstwa* w = Warstwa(indeks);
    if (!w)
        return false;
    const int kolumna = indeks.column();
    const int warstwa = WarstwaWiersza(indeks.row());
    bool zmieniono = false;
    if (rola == RolaWlaczona && (kolumna == KolumnaWidocznosc || kolumna == KolumnaBlokada)) {
        // Asking for the state the layer already has succeeds at once without calling `przelacz`.
        const bool teraz = kolumna == KolumnaWidocznosc ? !w->niewidoczna : w->zablokowana;
        if (wartosc.toBool() == teraz)
            return true;
        if (!przelacz)
            return false;
        // Whether anything changed depends on the callback. The row is refreshed from the document
        // only when the callback reports a change.
        zmieniono = przelacz(warstwa, kolumna);
    } else if (rola == Qt::EditRole && kolumna == KolumnaNazwa) {
        if (!zmienNazwe)
            return false;
        // A name is handed to `zmienNazwe` without being compared to the current one.
        zmieniono = zmienNazwe(warstwa, wartosc.toString());
    } else {
        return false;
    }
    if (zmieniono)
        ZmienionyWiersz(warstwa);
    return zmieniono;
}

Qt::ItemFlags ModelWarstw::flags(const QModelIndex& indeks) const
{
    if (!Warstwa(indeks))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only the name is editable. The eye and padlock change through `Przelacz` or `setData` with
    // RolaWlaczona.
    if (indeks.column() == KolumnaNazwa)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModelWarstw::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    if (orientacja != Qt::Horizontal || sekcja < 0 || sekcja >= LiczbaKolumn)
        return {};
    // The header icons are fixed (open eye, closed padlock), whatever state the rows are in.
    if (rola == Qt::DecorationRole && sekcja == KolumnaWidocznosc)
        return okoOtwarte_;
    if (rola == Qt::DecorationRole && sekcja == KolumnaBlokada)
        return klodkaZamknieta_;
    if (rola == Qt::DisplayRole && sekcja == KolumnaNazwa) {
        const QString naglowek = Tekst("vt_header");
        // Falls back to a built-in heading when there is no language list or the key has no text.
        return naglowek.isEmpty() ? QStringLiteral("Nazwa") : naglowek;
    }
    return {};
}
