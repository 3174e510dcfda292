// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/otwarcie.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens, checks with fstat and refuses anything but a regular file; on every failure uchwyt_ stays
// -1 and powod_ and blad_ tell why.
OtwartyPlik::OtwartyPlik(const QString& sciezka)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    // Non-blocking, so a pipe without a writer cannot hold the program before it is refused.
    const int fd = ::open(nazwa.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is kept before strerror and the QString conversion can overwrite it.
        const int kod = errno;
        powod_ = kod == ENOENT ? PowodOdczytu::NieMaPliku : PowodOdczytu::BladSystemu;
        blad_ = QString::fromLocal8Bit(std::strerror(kod));
        return;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        powod_ = PowodOdczytu::BladSystemu;
        blad_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return;
    }
    // Checked on the open descriptor rather than the path, so the file tested is the one that will
    // be read.
    if (!S_ISREG(st.st_mode)) {
        powod_ = PowodOdczytu::NieZwyklyPlik;
        blad_ = QStringLiteral("not a regular file: %1").arg(sciezka);
        ::close(fd);
        return;
    }
    uchwyt_ = fd;
    rozmiar_ = std::uint64_t(st.st_size);
}

OtwartyPlik::~OtwartyPlik()
{
    if (uchwyt_ >= 0)
        ::close(uchwyt_);
}

std::optional<QByteArray> OtwartyPlik::czytaj(std::uint64_t od, std::uint64_t n)
{
    // At or past the end the result is an empty array, not nullopt.
    if (od >= rozmiar_)
        return QByteArray();
    // With rozmiar_ 100, od 90 and n 50, ten bytes are read.
    n = std::min(n, rozmiar_ - od);
    QByteArray b(qsizetype(n), Qt::Uninitialized);
    qsizetype mam = 0;
    while (mam < b.size()) {
        // pread may return fewer bytes than asked, so the loop continues from the last offset.
        const ssize_t r = ::pread(uchwyt_, b.data() + mam, std::size_t(b.size() - mam), off_t(od) + mam);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return std::nullopt;
        if (r == 0)
            break;  // shorter than it was a moment ago
        mam += r;
    }
    b.resize(mam);
    return b;
}
