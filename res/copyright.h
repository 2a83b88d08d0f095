// The maker's one-line notice: string IDS_NOTICE of the program and the
// copyright of both programs' version information. UTF-8, like the scripts.
#ifndef FENNORA_COPYRIGHT_H
#define FENNORA_COPYRIGHT_H

#define FENNORA_COPYRIGHT "© Quorvane"

#endif
