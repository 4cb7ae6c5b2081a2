#pragma once

#include <QIODevice>
#include <QTextStream>
#include <cstdio>

// A standard stream (stdout, stderr) under a QTextStream, which writes UTF-8. On a Windows
// console the text goes out through the console itself, which shows it whatever its code page;
// the C runtime would read the bytes in a code page of its own first ("artÃ­culo"). Elsewhere,
// and into a file or a pipe, the bytes go out as they are.
class SalidaConsola : public QIODevice {
public:
    explicit SalidaConsola(FILE* archivo);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    FILE* m_archivo;
};

// The program's standard output and error, one stream each for the whole program.
QTextStream& SalidaEstandar();
QTextStream& ErrorEstandar();
