#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "contacts/contact.h"
#include "contacts/listed_people.h"
#include "data/item.h"

// Where a contact of an import stands before anyone decides anything: what
// the preview shows, and whether it comes checked.
enum class ImportStanding {
    New,     // can be added
    Listed,  // in the list already
    Repeat,  // the same person as an earlier contact of the file
    Refused, // the data file cannot hold it (see ImportRow::refusal)
};

struct ImportRow {
    Contact contact;
    ImportStanding standing = ImportStanding::New;
    std::u16string refusal; // Refused: why
};

// What is decided for one contact: whether it is taken (checked), and the
// gender of a contact whose file says none.
struct ImportChoice {
    bool take = true;
    ContactGender gender = ContactGender::Unknown;
};

// What an import adds with the choices made.
struct ImportOutcome {
    std::vector<CItem> people; // to append, in file order
    size_t already = 0;        // listed, or the same person as one taken before it
    size_t withoutGender = 0;  // taken, but neither file nor choice says man or woman
    size_t notTaken = 0;
    std::vector<std::pair<size_t, std::u16string>> refusals; // taken rows the data file cannot hold, and why

    // Whether the preview's Import may go ahead: somebody to add, and
    // everyone taken a man or a woman.
    bool CanImport() const { return !people.empty() && withoutGender == 0; }
};

// The contacts of a file against the people of the data file: what an
// import from the window's preview and from the command line decide on.
class CContactImport {
  public:
    CContactImport(std::vector<Contact> contacts, CListedPeople listed);

    const std::vector<ImportRow>& Rows() const { return m_rows; }
    // The choice a row comes with in the preview: new people checked, the
    // gender as the file says.
    ImportChoice FirstChoice(size_t row) const;
    // choices: one per row. A contact the list (or a contact taken before
    // it) already has counts as already listed, whatever is chosen.
    ImportOutcome Decide(const std::vector<ImportChoice>& choices) const;

  private:
    std::vector<ImportRow> m_rows;
    std::vector<CListedPeople::Keys> m_keys; // one for each row
    CListedPeople m_listed;
};

// The person a contact becomes, a man or woman as gender says.
CItem PersonOfContact(const Contact& contact, ContactGender gender);

// The contacts left out before anyone decided anything, for the preview:
// "Left out: 2 without a birthday, 1 with a text birthday, ..." naming only
// the reasons that occur; empty when nobody was left out.
std::u16string LeftOutText(const ContactCounts& counts);

// The preview's gender column: what the file says, "man (chosen)" or
// "woman (chosen)" where the user chose, "? choose" where nobody did.
std::u16string GenderText(ContactGender inFile, ContactGender chosen);

// The preview's column of where a row stands: "new", "already listed",
// "twice in the file", "cannot be added: " and why.
std::u16string StandingText(const ImportRow& row);

// The preview's line under the list: how many the Import button adds, or
// what keeps it disabled.
std::u16string OutcomeText(const ImportOutcome& outcome);
