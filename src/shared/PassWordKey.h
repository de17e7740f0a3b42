#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 (RFC 8018), the derivation that keeps the private
// contacts' password. The inner and outer HMAC states are computed once per
// key, so that each round costs two SHA-256 blocks instead of four: the
// derivation is slow by its round count, not by its own overhead.
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int rounds, int keySize);
