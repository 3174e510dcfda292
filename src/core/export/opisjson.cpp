// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/opisjson.h"

#include <QByteArray>
#include <QString>

namespace {

// Writes JSON to a device through a buffer that is flushed once it reaches 64 KiB. After a failed
// write it keeps accepting text but sends nothing more, and zakoncz reports the failure.
class Json {
public:
    // The extra 1024 bytes leave room for the piece that pushes the buffer past the threshold, so
    // that append does not reallocate in most cases.
    explicit Json(QIODevice& cel) : cel_(cel) { bufor_.reserve(PROG + 1024); }

    Json& operator<<(const char* t)
    {
        bufor_ += t;
        return oddaj();
    }
    Json& operator<<(qint64 n)
    {
        bufor_ += QByteArray::number(n);
        return oddaj();
    }
    Json& tekst(const QString& t)
    {
        bufor_ += '"';
        for (const QChar z : t) {
            switch (z.unicode()) {
            case '"': bufor_ += "\\\""; break;
            case '\\': bufor_ += "\\\\"; break;
            case '\n': bufor_ += "\\n"; break;
            case '\r': bufor_ += "\\r"; break;
            case '\t': bufor_ += "\\t"; break;
            default:
                if (z.unicode() < 0x20)
                    bufor_ += QStringLiteral("\\u%1").arg(z.unicode(), 4, 16, QChar(u'0')).toLatin1();
                else
                    bufor_ += QString(z).toUtf8();
            }
        }
        bufor_ += '"';
        return oddaj();
    }
    Json& wartosc(bool b) { return *this << (b ? "true" : "false"); }
    // Flushes what remains; true only if every write took all its bytes.
    bool zakoncz()
    {
        wyslij();
        return ok_;
    }

private:
    static constexpr qsizetype PROG = 1 << 16;
    Json& oddaj()
    {
        if (bufor_.size() >= PROG)
            wyslij();
        return *this;
    }
    void wyslij()
    {
        // The buffer is cleared even when nothing is sent, so it does not grow after a failure.
        if (ok_ && !bufor_.isEmpty())
            ok_ = cel_.write(bufor_) == bufor_.size();
        bufor_.resize(0);
    }

    QIODevice& cel_;
    QByteArray bufor_;
    bool ok_ = true;
};

}  // namespace

bool ZapiszOpisJson(const c64kvfile& d, QIODevice& cel)
{
    Json j(cel);
    j << "{\"width\":" << qint64(d.szerokosc()) << ",\"height\":" << qint64(d.wysokosc())
      << ",\"border\":" << qint64(d.kolorRamki) << ",\"background\":" << qint64(d.kolorTla) << ",\"author\":";
    j.tekst(d.autor) << ",\"name\":";
    j.tekst(d.nazwa) << ",\"date\":";
    j.tekst(d.data) << ",\"records\":[";
    // Each record is a three-string array; a comma goes before every element except the first.
    for (std::int32_t i = 0; i < d.liczbaObiektow(); ++i) {
        const kvobiekt& o = *d.obiekt(i);
        j << (i ? ",[" : "[");
        j.tekst(o.tekst1) << ",";
        j.tekst(o.tekst2) << ",";
        j.tekst(o.tekst3) << "]";
    }
    j << "],\"frames\":[";
    for (std::int32_t k = 0; k < d.liczbaKlatek(); ++k) {
        const kvklatka& kl = *d.klatka(k);
        j << (k ? ",{\"time\":" : "{\"time\":") << qint64(kl.czas) << ",\"layers\":[";
        for (std::int32_t l = 0; l < kl.liczbaWarstw(); ++l) {
            const kvwarstwa& wa = *kl.warstwa(l);
            // Counts the layer's cells that hold a character, adding one for each maZnak that is
            // true.
            qint64 zapisane = 0;
            for (const kvznak& z : wa.znaki())
                zapisane += z.maZnak();
            j << (l ? ",{\"name\":" : "{\"name\":");
            j.tekst(wa.nazwa) << ",\"hidden\":";
            j.wartosc(wa.niewidoczna) << ",\"locked\":";
            j.wartosc(wa.zablokowana) << ",\"cells\":" << zapisane << "}";
        }
        j << "]}";
    }
    // The closing newline ends the file; zakoncz then flushes the rest and gives the result.
    j << "]}\n";
    return j.zakoncz();
}
