#pragma once

#include <QWidget>

#include <functional>

namespace qalbenta {

class AuthProvider;
class NotesProvider;
class SyncProvider;

// The account sheet's content: who is signed in, whether the notes are in
// the cloud, and the way to sign in, switch or leave. It follows the account
// and a running sync while it is open.
class AccountSheet : public QWidget {
    Q_OBJECT
public:
    AccountSheet(AuthProvider &auth, SyncProvider &sync, NotesProvider &notes,
                 std::function<void(QWidget *from)> openSignIn, QWidget *parent = nullptr);

private:
    void close();
    void logout();

    AuthProvider &auth_;
    SyncProvider &sync_;
    std::function<void(QWidget *from)> openSignIn_;
};

// Opens the account sheet over the widget's layer stack.
void showAccountSheet(QWidget *from, AuthProvider &auth, SyncProvider &sync, NotesProvider &notes,
                      std::function<void(QWidget *from)> openSignIn);

} // namespace qalbenta
