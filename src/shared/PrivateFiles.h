#pragma once

#include <QFileDevice>

// What the programs create in the data root holds private contacts: files
// readable and writable by the user only (0600), folders likewise (0700).
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
