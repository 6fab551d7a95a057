// orvanta-sim: runs the booking-service stand-in on loopback until it is stopped.
#include "sim/BookingService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The booking-service stand-in, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(portOption);
    parser.process(application);

    bool valid = false;
    const uint requested = parser.value(portOption).toUInt(&valid);
    if (!valid || requested > 65535) {
        std::fprintf(stderr, "orvanta-sim: invalid port\n");
        return 2;
    }

    sim::BookingService service;
    const quint16 port = service.listen(static_cast<quint16>(requested));
    if (port == 0) {
        std::fprintf(stderr, "orvanta-sim: cannot listen on 127.0.0.1:%u\n", requested);
        return 1;
    }
    std::printf("orvanta-sim listening on port %u\n", port);
    std::fflush(stdout);
    return application.exec();
}
