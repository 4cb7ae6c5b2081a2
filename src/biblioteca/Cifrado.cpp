#include "Funciones.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sodium.h>

// The stored user and password are enciphered with XSalsa20-Poly1305 (secretbox) under a key
// that never lives in the program or in the INI file; see Funciones.h for where it comes from.
namespace {

constexpr int kLargoClave = crypto_secretbox_KEYBYTES;

void IniciarSodium() {
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        throw ErrorEjecucion(5, QStringLiteral("No se pudo iniciar el cifrado"));
}

// 64 hex digits are the key itself; any other text is a passphrase stretched with Argon2id.
QByteArray ClaveDeTexto(const QString& texto) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (hex.match(texto).hasMatch())
        return QByteArray::fromHex(texto.toLatin1());
    // A fixed salt: the passphrase is the secret, and the same one must give the same key on
    // every workstation.
    static const unsigned char sal[crypto_pwhash_SALTBYTES] = {'r', 'e', 'c', 'o', 'd', 'i', 'f', 'i',
                                                               'c', 'a', '.', 'c', 'l', 'a', 'v', 'e'};
    const QByteArray frase = texto.toUtf8();
    QByteArray clave(kLargoClave, Qt::Uninitialized);
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(clave.data()), kLargoClave, frase.constData(),
                      static_cast<unsigned long long>(frase.size()), sal, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw ErrorEjecucion(7, QStringLiteral("Memoria insuficiente para derivar la clave de cifrado"));
    return clave;
}

QString LeerArchivoClave(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorEjecucion(75, QStringLiteral("No se puede leer el archivo de clave %1").arg(ruta));
    return QString::fromUtf8(archivo.readAll()).trimmed();
}

// The key of a workstation where none was configured: made once, readable by its owner only.
QString ClaveGenerada() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/recodifica");
    const QString ruta = carpeta + QStringLiteral("/clave");
    if (QFile::exists(ruta))
        return LeerArchivoClave(ruta);
    QDir().mkpath(carpeta);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFile::exists(ruta)) // another program made it meanwhile
            return LeerArchivoClave(ruta);
        throw ErrorEjecucion(75, QStringLiteral("No se puede crear el archivo de clave %1").arg(ruta));
    }
    archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray clave(kLargoClave, Qt::Uninitialized);
    randombytes_buf(clave.data(), kLargoClave);
    const QByteArray hex = clave.toHex();
    sodium_memzero(clave.data(), kLargoClave);
    if (archivo.write(hex + '\n') < 0 || !archivo.flush()) {
        archivo.remove();
        throw ErrorEjecucion(75, QStringLiteral("No se puede crear el archivo de clave %1").arg(ruta));
    }
    return QString::fromLatin1(hex);
}

QByteArray Clave() {
    IniciarSodium();
    QString texto = qEnvironmentVariable("RECODIFICA_CLAVE");
    if (texto.isEmpty()) {
        const QString archivo = qEnvironmentVariable("RECODIFICA_CLAVE_ARCHIVO").trimmed();
        texto = archivo.isEmpty() ? ClaveGenerada() : LeerArchivoClave(archivo);
    }
    if (texto.isEmpty())
        throw ErrorEjecucion(5, QStringLiteral("La clave de cifrado está vacía"));
    // Stretching a passphrase is slow by design: do it once per key text.
    static QString textoAnterior;
    static QByteArray claveAnterior;
    if (texto != textoAnterior || claveAnterior.isEmpty()) {
        claveAnterior = ClaveDeTexto(texto);
        textoAnterior = texto;
    }
    return claveAnterior;
}

const unsigned char* Bytes(const QByteArray& datos) {
    return reinterpret_cast<const unsigned char*>(datos.constData());
}

} // namespace

namespace Funciones {

QString Cifrar(const QString& texto) {
    const QByteArray clave = Clave();
    const QByteArray plano = texto.toUtf8();
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plano.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(salida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, Bytes(plano),
                          static_cast<unsigned long long>(plano.size()), nonce, Bytes(clave));
    return QString::fromLatin1(salida.toBase64());
}

QString Descifrar(const QString& cifrado) {
    const auto decodificado =
        QByteArray::fromBase64Encoding(cifrado.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& datos = decodificado.decoded;
    if (!decodificado || datos.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {};
    QByteArray clave;
    try {
        clave = Clave();
    } catch (const ErrorEjecucion&) {
        return {};
    }
    const qsizetype largo = datos.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plano(largo - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plano.data()),
                                   Bytes(datos) + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(largo), Bytes(datos), Bytes(clave)) != 0)
        return {};
    return QString::fromUtf8(plano);
}

} // namespace Funciones
