#pragma once
// Menu choice 3: the registrant types name and address, confirms them and
// the printer, and the registration and feedback form is printed.
#include <array>

#include "console/short_string.h"

struct RegistrantRecord {
  ShortString<20> Surname;
  ShortString<20> FirstName;
  std::array<ShortString<30>, 4> AddressLine;  // AddressLine[0] is the first line
};

// What was typed at the last use of choice 3; every use types all six
// fields anew before any of them is shown or printed.
extern RegistrantRecord Registrant;

// The clock check, the details, the printer question and the form; returns
// to the menu with the whole screen as window and the normal attribute.
void RunRegistration();

// The steps of RunRegistration.
void ConfirmDetails();         // entry and review until the answer is Y
void EnterDetails();           // six prompts, six typed lines
void ReviewDetails();          // the stored details, labels bright
bool AskPrinterReady();        // true for Y, false for N, asks again otherwise
void PrintRegistrationForm();  // the form, or the not-ready message
