// The anchor of the program start-up bench: a plain Qt 6 program with a hidden main window and
// a TCP server, as little as a proxy needs before it accepts a client. It listens on the port
// given and runs until a signal ends it.
//
//   vekQtAnchorProgram <port>

#include <QApplication>
#include <QHostAddress>
#include <QMainWindow>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: vekQtAnchorProgram <port>\n");
        return 2;
    }
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* client = server.nextPendingConnection())
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    });
    if (!server.listen(QHostAddress::Any, static_cast<quint16>(std::atoi(argv[1]))))
    {
        std::fprintf(stderr, "cannot listen on port %s\n", argv[1]);
        return 1;
    }
    return application.exec();
}
