// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/warstwy.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <vector>

class c64kvfile;
class ListaNazw;

// The layer list over the layers of one frame: row 0 is the top layer, the last row layer 0.
// Columns: visibility (eye), lock (padlock), name. Every answer is read from the document, which
// the model never changes; the row count follows the stack through the notifications below, so views get row insert/remove/move
// signals rather than a reset. It remembers how each row looked when the views last heard of it,
// so another frame or a step taken back reports only the rows that look different: a view
// measures again every row it is told about.
class ModelWarstw : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Kolumna { KolumnaWidocznosc = 0, KolumnaBlokada = 1, KolumnaNazwa = 2, LiczbaKolumn = 3 };
    // Columns 0 and 1: bool, the layer is visible / locked. Writable through setData.
    static constexpr int RolaWlaczona = Qt::UserRole;
    // Any column: the layer index of the row.
    static constexpr int RolaWarstwa = Qt::UserRole + 1;

    explicit ModelWarstw(QObject* rodzic = nullptr);

    // The frame shown; a new document or another frame rebuilds the list (a reset). `dokument`
    // may be nullptr: no rows.
    void UstawDokument(const c64kvfile* dokument, int klatka, int aktualnaWarstwa = 0);
    // Another frame of the same document, or the same one after its layers changed unannounced
    // (an undone step). One with as many layers keeps the rows and reports one range from the
    // first to the last row that looks different, nothing when none does; any other count resets.
    void UstawKlatke(int klatka, int aktualnaWarstwa);
    // Placeholder of unnamed layers (`vt_beznazwy`), the name header (`vt_header`) and the hints.
    void UstawJezyk(const ListaNazw* jezyk);
    void UstawIkony(QIcon okoOtwarte, QIcon okoZamkniete, QIcon klodkaOtwarta, QIcon klodkaZamknieta);
    // The current layer is shown bold; the view's selection is the window's to keep on its row.
    void UstawAktualnaWarstwe(int warstwa);
    int aktualnaWarstwa() const { return aktualna_; }
    int klatka() const { return klatka_; }

    int WierszWarstwy(int warstwa) const { return liczba_ - 1 - warstwa; }
    int WarstwaWiersza(int wiersz) const { return liczba_ - 1 - wiersz; }
    QModelIndex IndeksWarstwy(int warstwa, int kolumna = KolumnaNazwa) const;

    // After the stack of the frame shown changed (the layer command already ran). The current
    // layer follows its layer through them until UstawAktualnaWarstwe names another.
    void Zastosuj(const ZmianaWarstw& zmiana);
    void WarstwaDodana(int indeks);
    void WarstwaUsunieta(int indeks);
    void WarstwaPrzeniesiona(int z, int na);
    void WarstwaZmieniona(int indeks);  // flags or name

    // Toggles the eye or the padlock of a row (a click on the icon).
    bool Przelacz(const QModelIndex& indeks);

    // What a toggle and a rename do: the window's commands (permission checks, the floating
    // block's rules, the history), which answer whether anything changed. Unset, setData refuses.
    // `kolumna` is KolumnaWidocznosc or KolumnaBlokada.
    std::function<bool(int warstwa, int kolumna)> przelacz;
    std::function<bool(int warstwa, const QString& tekst)> zmienNazwe;

    QModelIndex index(int wiersz, int kolumna, const QModelIndex& rodzic = {}) const override;
    QModelIndex parent(const QModelIndex& indeks) const override;
    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indeks, const QVariant& wartosc, int rola = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola = Qt::DisplayRole) const override;

private:
    // What a row shows besides the language's texts and the icons, which are told to all rows.
    struct Wyglad {
        QString nazwa;  // as stored: empty shows the placeholder, grey and italic
        bool niewidoczna = false;
        bool zablokowana = false;
        bool aktualna = false;  // bold
        bool operator==(const Wyglad&) const = default;
    };

    const kvwarstwa* Warstwa(const QModelIndex& indeks) const;
    QString Tekst(const char* klucz) const;
    Wyglad WygladWiersza(int wiersz) const;
    void ZapamietajWszystkie();
    // Reports the row of the layer when it no longer looks as the views remember.
    void ZmienionyWiersz(int warstwa);
    // Reports, as one range, the rows that no longer look as the views remember.
    void Uzgodnij();

    const c64kvfile* dokument_ = nullptr;
    int klatka_ = 0;
    int liczba_ = 0;  // rows; follows the stack only through the notifications
    int aktualna_ = 0;
    const ListaNazw* jezyk_ = nullptr;
    QIcon okoOtwarte_, okoZamkniete_, klodkaOtwarta_, klodkaZamknieta_;
    std::vector<Wyglad> widziane_;  // per row, as the views last heard
};
