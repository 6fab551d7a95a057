// card-kinds-check: checks the card kinds (shared/card-kinds.json) that the kit and the
// booking-service stand-in compile in, as the build does before it compiles either of them.
//
//   card-kinds-check FILE
//
// Silent with status 0 when the file is sound; otherwise one line per fault, each starting with
// FILE, and status 1.
#include "CardKindsCheck.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: card-kinds-check FILE\n");
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    const QStringList problems = cardkinds::problemsOf(file.readAll());
    for (const QString& problem : problems) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(problem));
    }
    return problems.isEmpty() ? 0 : 1;
}
