#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace qalbenta {

class AuthProvider;
class GoogleAuthService;
class SyncProvider;

// What the sign-in dialog works with.
struct AccountServices {
    AuthProvider &auth;
    SyncProvider &sync;
    GoogleAuthService &signIn;
};

// The one place to sign in, switch between the accounts saved on this
// device, or forget them.
namespace GoogleAuthDialog {
// Opens the dialog over the context's layer stack; a tap beside it does not
// close it. Completes once the dialog has closed.
QCoro::Task<void> show(QWidget *context, AccountServices services);
} // namespace GoogleAuthDialog

} // namespace qalbenta
