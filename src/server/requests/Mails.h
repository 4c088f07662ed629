#pragma once

#include <string>

struct Request;

// A mail the server puts in an account's box. The box itself is read and claimed through its own requests.
struct Mail
{
    // Who it is from, as the box shows it.
    std::string from;
    // What it pays: "Floor", "LocalFloor" and "Event" pay, the others are only read.
    std::string kind;
    // The kind's own number (a ranking's band, for example), and what it pays.
    std::string temp = "0";
    std::string value = "0";
    std::string message;
};

// Puts a mail in an account's box, inside the request's transaction. Throws WireError for a text that holds a record
// delimiter or is too long, so that no mail can forge a record in the box's reply.
void PostMail(const Request& request, int account, const Mail& mail);

// Puts an operator's mail in the box of the account with that user id on that server, or of every player of the
// server when the user id is empty. Returns how many boxes it reached.
int PostOperatorMail(const Request& request, const std::string& server, const std::string& userId, const Mail& mail);
