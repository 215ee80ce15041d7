// Opens the station database named on the command line, as the other program would, and prints
// the result code. Messages go to standard error. With a second argument, it waits for a line on
// standard input before closing, so a test can hold the file from another process.

#include "stationdb/StationDatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: stationdb_open_probe <file> [hold]\n");
        return 2;
    }
    quarvel::StationDatabase database;
    const quarvel::DatabaseResult result = database.Open(QString::fromLocal8Bit(argv[1]));
    std::printf("%d\n", result);
    std::fflush(stdout);
    if (argc > 2) {
        std::string line;
        std::getline(std::cin, line);
    }
    return database.Close() == quarvel::kDbSuccess ? 0 : 1;
}
