// SPDX-License-Identifier: GPL-3.0-or-later
// Video files through FFmpeg's demuxers and decoders: every frame, shown for the time until the
// next one. FFmpeg reads only through our own I/O over the bytes the program hands in, so a name is
// never taken for a URL or a protocol.
#include "wideo/wideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A frame whose time cannot be told (no timestamps, no rate) is shown this long.
constexpr std::int32_t CZAS_NIEZNANY = 40;

QString TekstBledu(int kod)
{
    // The zero-filled buffer always leaves a terminated string for fromUtf8.
    char bufor[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(kod, bufor, sizeof bufor);
    return QString::fromUtf8(bufor);
}

// The bytes FFmpeg reads: a regular file opened by the program, or bytes in memory.
struct Wejscie {
    // A reference only, so the callback must outlive the reading; `rozmiar` is the total byte
    // count used for seeks, and `pozycja` is the next byte to read.
    const BajtyWideo& czytaj;
    std::uint64_t rozmiar = 0;
    std::int64_t pozycja = 0;
};

int Czytaj(void* opaque, std::uint8_t* bufor, int ile)
{
    auto* w = static_cast<Wejscie*>(opaque);
    // The callback should hand back at most `ile` bytes, because all it returns is copied into
    // FFmpeg's buffer.
    const auto bajty = w->czytaj(std::uint64_t(w->pozycja), std::uint64_t(ile));
    // A failed read becomes an I/O error, and an empty one becomes end of file for the demuxer.
    if (!bajty)
        return AVERROR(EIO);
    if (bajty->isEmpty())
        return AVERROR_EOF;
    std::memcpy(bufor, bajty->constData(), std::size_t(bajty->size()));
    // The position advances by the bytes actually read, so the next call continues where this one
    // stopped.
    w->pozycja += bajty->size();
    return int(bajty->size());
}

// Files named inside the video (playlists, references) are never opened.
int BezInnychPlikow(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

std::int64_t Przewin(void* opaque, std::int64_t przesuniecie, int skad)
{
    auto* w = static_cast<Wejscie*>(opaque);
    const std::int64_t rozmiar = std::int64_t(w->rozmiar);
    // The force bit is stripped, so forced seeks are handled like ordinary ones.
    skad &= ~AVSEEK_FORCE;
    // A size query reports the total without moving the position.
    if (skad == AVSEEK_SIZE)
        return rozmiar;
    std::int64_t cel = przesuniecie;
    if (skad == SEEK_CUR)
        cel += w->pozycja;
    else if (skad == SEEK_END)
        cel += rozmiar;
    else if (skad != SEEK_SET)
        return AVERROR(EINVAL);
    // Negative targets are refused; a target past the end is accepted, and reads from there get
    // what the callback returns.
    if (cel < 0)
        return AVERROR(EINVAL);
    w->pozycja = cel;
    return cel;
}

// Everything FFmpeg holds for one reading of the file, freed with the object.
struct Dekoder {
    // Frees in reverse order of building. Every early return in CzytajKlatki releases only what
    // was made so far; the I/O buffer is freed through io->buffer because FFmpeg may replace the
    // buffer it was given.
    ~Dekoder()
    {
        sws_freeContext(skaler);
        av_frame_free(&ramka);
        av_packet_free(&pakiet);
        avcodec_free_context(&kodek);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* kodek = nullptr;
    AVPacket* pakiet = nullptr;
    AVFrame* ramka = nullptr;
    SwsContext* skaler = nullptr;
};

WynikWideo Blad(BladWideo blad, QString tekst)
{
    return {blad, std::move(tekst)};
}

WynikWideo Blad(const Wejscie& w, const QString& tekst)
{
    return {BladWideo::Uszkodzony, QStringLiteral("video, near byte %1: %2").arg(w.pozycja).arg(tekst)};
}

WynikWideo CzytajKlatki(Wejscie& wejscie, std::uint64_t pikseleObrazu, std::uint64_t pikseleRazem, const KlatkaWideo& klatka)
{
    // This sets FFmpeg's logging level for the whole process, not for this reading only.
    av_log_set_level(AV_LOG_QUIET);
    Dekoder d;
    constexpr int ROZMIAR_BUFORA = 1 << 16;
    auto* bufor = static_cast<std::uint8_t*>(av_malloc(ROZMIAR_BUFORA));
    // Until avio_alloc_context succeeds the buffer has no owner, so it is freed here.
    if (!bufor || !(d.io = avio_alloc_context(bufor, ROZMIAR_BUFORA, 0, &wejscie, Czytaj, nullptr, Przewin))) {
        av_free(bufor);
        return Blad(BladWideo::ZaDuzy, QStringLiteral("out of memory"));
    }
    d.format = avformat_alloc_context();
    if (!d.format)
        return Blad(BladWideo::ZaDuzy, QStringLiteral("out of memory"));
    d.format->pb = d.io;
    // With custom I/O, avformat_close_input leaves `pb` alone; the Dekoder destructor frees it
    // instead.
    d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    d.format->io_open = BezInnychPlikow;
    if (const int kod = avformat_open_input(&d.format, nullptr, nullptr, nullptr); kod < 0) {
        d.format = nullptr;  // freed by FFmpeg on failure
        return Blad(BladWideo::NieznanyFormat,
                                  QStringLiteral("not a video this program can read: %1").arg(TekstBledu(kod)));
    }
    if (const int kod = avformat_find_stream_info(d.format, nullptr); kod < 0)
        return Blad(wejscie, TekstBledu(kod));
    const AVCodec* kodek = nullptr;
    // The stream FFmpeg judges best among the video streams; `kodek` receives its decoder.
    const int strumien = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &kodek, 0);
    if (strumien < 0 || !kodek)
        return Blad(BladWideo::NieznanyFormat, QStringLiteral("the file holds no video this program can decode"));
    const AVStream* s = d.format->streams[strumien];
    const int W = s->codecpar->width, H = s->codecpar->height;
    if (W < 1 || H < 1)
        return Blad(wejscie, QStringLiteral("a picture of %1 x %2 pixels").arg(W).arg(H));
    // The 64-bit product cannot overflow: 4000 x 3000 gives 12,000,000, which is compared with
    // pikseleObrazu.
    if (std::uint64_t(W) * std::uint64_t(H) > pikseleObrazu)
        return Blad(BladWideo::ZaDuzy,
                                  QStringLiteral("the video's picture is too large to import (%1 x %2 pixels)").arg(W).arg(H));
    d.kodek = avcodec_alloc_context3(kodek);
    d.pakiet = av_packet_alloc();
    d.ramka = av_frame_alloc();
    if (!d.kodek || !d.pakiet || !d.ramka)
        return Blad(BladWideo::ZaDuzy, QStringLiteral("out of memory"));
    if (const int kod = avcodec_parameters_to_context(d.kodek, s->codecpar); kod < 0)
        return Blad(wejscie, TekstBledu(kod));
    if (const int kod = avcodec_open2(d.kodek, kodek, nullptr); kod < 0)
        return Blad(wejscie, TekstBledu(kod));

    const AVRational podstawa = s->time_base;
    const AVRational tempo = av_guess_frame_rate(d.format, const_cast<AVStream*>(s), nullptr);
    // At a rate of 25/1 a frame lasts 1000 x 1 / 25 = 40 ms; at 30000/1001 it lasts about 33.37
    // ms.
    const double msKlatki = tempo.num > 0 && tempo.den > 0 ? 1000.0 * tempo.den / tempo.num : CZAS_NIEZNANY;
    // Timestamps in stream units become milliseconds: with a time base of 1/90000, a pts of 180000
    // gives 2000 ms.
    auto ms = [&](std::int64_t t) { return double(t) * 1000.0 * podstawa.num / podstawa.den; };

    // A frame is handed on when the next one tells how long it lasts.
    QImage poprzednia;
    double poczatekPoprzedniej = 0;
    bool maCzas = false;
    std::uint64_t zdekodowane = 0;
    bool dalej = true;
    WynikWideo blad;
    auto oddaj = [&](double koniec) {
        // The held frame's length is the gap to the next start when it had a time; a zero or
        // negative gap, from repeated or falling timestamps, falls back to msKlatki. The result is
        // clamped to 1 ms through 1 hour.
        const double czas = maCzas ? koniec - poczatekPoprzedniej : msKlatki;
        const std::int32_t c = std::int32_t(std::clamp(std::lround(czas > 0 ? czas : msKlatki), 1L, 3600000L));
        dalej = klatka(poprzednia, c);
    };
    // Drains every frame the decoder has ready. It returns false on an error, with `blad` set, or
    // when `klatka` asks to stop, with `blad` left empty.
    auto przyjmij = [&]() {
        for (;;) {
            const int kod = avcodec_receive_frame(d.kodek, d.ramka);
            if (kod == AVERROR(EAGAIN) || kod == AVERROR_EOF)
                return true;
            if (kod < 0) {
                blad = Blad(wejscie, TekstBledu(kod));
                return false;
            }
            const AVFrame* r = d.ramka;
            // Counts pixels of every decoded frame: 100 frames of 640 x 480 already reach
            // 30,720,000.
            zdekodowane += std::uint64_t(r->width) * std::uint64_t(r->height);
            if (std::uint64_t(r->width) * std::uint64_t(r->height) > pikseleObrazu || zdekodowane > pikseleRazem) {
                blad = Blad(BladWideo::ZaDuzy, QStringLiteral("the video is too long to import"));
                return false;
            }
            // The cached context is reused while size and format stay the same; point sampling is
            // enough because the size never changes. BGRA bytes are how Format_ARGB32 is laid out
            // on little-endian machines.
            d.skaler = sws_getCachedContext(d.skaler, r->width, r->height, AVPixelFormat(r->format), r->width, r->height,
                                            AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
            QImage obraz(r->width, r->height, QImage::Format_ARGB32);
            if (!d.skaler || obraz.isNull()) {
                blad = Blad(wejscie, QStringLiteral("a frame that cannot be converted"));
                return false;
            }
            // One destination plane, using the image's own row stride.
            std::uint8_t* cel[4] = {obraz.bits(), nullptr, nullptr, nullptr};
            const int linie[4] = {int(obraz.bytesPerLine()), 0, 0, 0};
            sws_scale(d.skaler, r->data, r->linesize, 0, r->height, cel, linie);
            const std::int64_t pts = r->best_effort_timestamp;
            const bool czas = pts != AV_NOPTS_VALUE && podstawa.den > 0;
            const double poczatek = czas ? ms(pts) : 0;
            // The first frame is only held; each later one hands on its predecessor, with its own
            // start as that frame's end.
            if (!poprzednia.isNull()) {
                oddaj(poczatek);
                if (!dalej)
                    return false;
            }
            poprzednia = std::move(obraz);
            poczatekPoprzedniej = poczatek;
            maCzas = czas;
            // The frame is released before the next receive call reuses it.
            av_frame_unref(d.ramka);
        }
    };
    while (dalej) {
        const int kod = av_read_frame(d.format, d.pakiet);
        if (kod == AVERROR_EOF)
            break;
        if (kod < 0)
            return Blad(wejscie, TekstBledu(kod));
        const bool nasz = d.pakiet->stream_index == strumien;
        // Packets of other streams are never decoded; every packet is unreferenced before the next
        // read.
        const int wyslany = nasz ? avcodec_send_packet(d.kodek, d.pakiet) : 0;
        av_packet_unref(d.pakiet);
        if (wyslany < 0 && wyslany != AVERROR(EAGAIN))
            return Blad(wejscie, TekstBledu(wyslany));
        if (nasz && !przyjmij())
            return blad;
    }
    // When `klatka` stopped the reading, the decoder is not drained and the held frame is not
    // handed on.
    if (!dalej)
        return {};
    // A null packet starts draining, so the frames still inside the decoder come out in the last
    // przyjmij.
    avcodec_send_packet(d.kodek, nullptr);
    if (!przyjmij())
        return blad;
    // The last frame lasts as long as its own duration says, else one frame of the rate.
    if (!poprzednia.isNull()) {
        // With `maCzas` cleared, oddaj gives the last frame msKlatki, which is 40 ms at 25 frames
        // a second.
        maCzas = false;
        oddaj(0);
    }
    return {};
}

}  // namespace

namespace wideo {

WynikWideo Czytaj(const BajtyWideo& bajty, std::uint64_t rozmiar, std::uint64_t pikseleObrazu,
                  std::uint64_t pikseleRazem, const KlatkaWideo& klatka)
{
    // Reading starts at byte 0; `wejscie` lives only for this call, and CzytajKlatki finishes with
    // it before returning.
    Wejscie wejscie{bajty, rozmiar, 0};
    return CzytajKlatki(wejscie, pikseleObrazu, pikseleRazem, klatka);
}

}  // namespace wideo
