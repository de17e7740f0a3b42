/*
 * Fixed word lists for building French test identities, addresses, dates and memos. Each list is
 * an inline constexpr std::array of std::string_view, so every translation unit that includes the
 * header shares one definition, built at compile time with no allocation and no start-up cost. The
 * lists are independent: nothing here ties an entry of one list to an entry of another, except
 * inside each Town, where a postal code, a town name and a phone prefix always go together. A
 * string_view holds bytes, not characters, so an accented entry such as "Lefèbvre" has a size()
 * longer than its letter count under UTF-8, and the consumer must decode the bytes with the same
 * encoding.
 */
#pragma once

#include <array>
#include <string_view>

// Word lists for realistic French test identities and addresses.
namespace frenchnames {

// The size is part of the type: more initializers than 120 would not compile. Some names appear
// twice with different spellings ("Lefèbvre" and "Lefèvre", "Leclerc" and "Leclercq"), so two
// people can share a sound but not a spelling.
inline constexpr std::array<std::string_view, 120> LastNames = {
    "Martin",   "Bernard",  "Thomas",     "Petit",     "Robert",   "Richard",   "Durand",   "Dubois",
    "Moreau",   "Laurent",  "Simon",      "Michel",    "Lefèbvre", "Leroy",     "Roux",     "David",
    "Bertrand", "Morel",    "Fournier",   "Girard",    "Bonnet",   "Dupont",    "Lambert",  "Fontaine",
    "Rousseau", "Vincent",  "Muller",     "Lefèvre",   "Faure",    "André",     "Mercier",  "Blanc",
    "Guérin",   "Boyer",    "Garnier",    "Chevalier", "François", "Legrand",   "Gauthier", "Garcia",
    "Perrin",   "Robin",    "Clément",    "Morin",     "Nicolas",  "Henry",     "Roussel",  "Mathieu",
    "Gautier",  "Masson",   "Marchand",   "Duval",     "Denis",    "Dumont",    "Marie",    "Lemaire",
    "Noël",     "Meyer",    "Dufour",     "Meunier",   "Brun",     "Blanchard", "Giraud",   "Joly",
    "Rivière",  "Lucas",    "Brunet",     "Gaillard",  "Barbier",  "Arnaud",    "Martinez", "Gérard",
    "Roche",    "Renard",   "Schmitt",    "Roy",       "Leroux",   "Colin",     "Vidal",    "Caron",
    "Picard",   "Roger",    "Fabre",      "Aubert",    "Lemoine",  "Renaud",    "Dumas",    "Lacroix",
    "Olivier",  "Philippe", "Bourgeois",  "Pierre",    "Benoît",   "Rey",       "Leclerc",  "Payet",
    "Rolland",  "Leclercq", "Guillaume",  "Lecomte",   "Lopez",    "Jean",      "Dupuy",    "Guillot",
    "Hubert",   "Berger",   "Carpentier", "Sanchez",   "Dupuis",   "Moulin",    "Louis",    "Deschamps",
    "Huet",     "Vasseur",  "Perez",      "Boucher",   "Fleury",   "Royer",     "Klein",    "Jacquet",
};

// First names that the shipped name-day calendar knows, plus a few that it does not.
inline constexpr std::array<std::string_view, 120> FirstNames = {
    "Jean",        "Marie",       "Pierre",       "Anne",        "Michel",      "Catherine", "André",
    "Isabelle",    "Philippe",    "Sylvie",       "Alain",       "Nathalie",    "Jacques",   "Françoise",
    "Bernard",     "Christine",   "Patrick",      "Monique",     "Daniel",      "Valérie",   "Nicolas",
    "Sophie",      "Christophe",  "Sandrine",     "Stéphane",    "Véronique",   "Laurent",   "Céline",
    "Éric",        "Chantal",     "Frédéric",     "Martine",     "François",    "Nicole",    "Olivier",
    "Brigitte",    "Thierry",     "Julie",        "Julien",      "Aurélie",     "David",     "Émilie",
    "Sébastien",   "Camille",     "Thomas",       "Claire",      "Guillaume",   "Hélène",    "Antoine",
    "Laura",       "Alexandre",   "Léa",          "Maxime",      "Chloé",       "Hugo",      "Manon",
    "Lucas",       "Emma",        "Louis",        "Inès",        "Gabriel",     "Jade",      "Raphaël",
    "Louise",      "Arthur",      "Alice",        "Paul",        "Lina",        "Jules",     "Rose",
    "Adam",        "Anna",        "Léo",          "Mila",        "Noé",         "Ambre",     "Victor",
    "Agathe",      "Marc",        "Élodie",       "Rémi",        "Geneviève",   "Yves",      "Odile",
    "Robert",      "Lucienne",    "Raymond",      "Virginie",    "Lucien",      "Pauline",   "Hilaire",
    "Yvette",      "Guillemette", "Alfred",       "Adrien",      "Alix",        "Basile",    "Grégoire",
    "Édouard",     "Angèle",      "Marie-Claire", "Jean-Pierre", "Anne-Sophie", "Jean-Luc",  "Marie-Noëlle",
    "Pierre-Yves", "Kevin",       "Jordan",       "Dylan",       "Enzo",        "Kylian",    "Nolan",
    "Maëlys",      "Lyna",        "Kenza",        "Yasmine",     "Océane",      "Mathis",
};

// "rue" is repeated on purpose: it holds 9 of the 24 slots and "avenue" holds 3. A uniform pick by
// index therefore gives "rue" with a probability of 9/24, not 1/13.
inline constexpr std::array<std::string_view, 24> StreetKinds = {
    "rue",     "rue",   "rue",  "avenue", "boulevard", "place",  "impasse", "allée",
    "chemin",  "route", "quai", "cours",  "rue",       "avenue", "rue",     "square",
    "passage", "rue",   "rue",  "avenue", "rue",       "chemin", "rue",     "villa",
};

// Each entry carries its own article ("de la", "des", "du") or none, so that it reads correctly
// after a street kind and a space, as in "rue" + " " + "de la Gare".
inline constexpr std::array<std::string_view, 40> StreetNames = {
    "de la République",
    "Victor Hugo",
    "Jean Jaurès",
    "de la Gare",
    "des Écoles",
    "du Moulin",
    "Pasteur",
    "de l'Église",
    "Gambetta",
    "du Général de Gaulle",
    "des Lilas",
    "de Verdun",
    "Voltaire",
    "de la Liberté",
    "des Acacias",
    "du Château",
    "Émile Zola",
    "de la Paix",
    "Carnot",
    "Jules Ferry",
    "des Tilleuls",
    "du Stade",
    "de Paris",
    "Saint-Martin",
    "des Roses",
    "de la Fontaine",
    "Anatole France",
    "du Marché",
    "Lamartine",
    "de Bretagne",
    "des Peupliers",
    "de la Poste",
    "Louis Pasteur",
    "des Vignes",
    "Mozart",
    "du 8 Mai 1945",
    "Charles de Gaulle",
    "des Jardins",
    "de l'Hôtel de Ville",
    "du Port",
};

// One town, with its code, name and prefix given together so that a generated address and its
// landline agree.
struct Town
{
    // The five-digit postal code. It is kept as text so that a leading zero, as in "06000", is not
    // lost.
    std::string_view code;
    std::string_view name;
    // The prefix matches the town's region: Paris has "01" and Nice "04", for example.
    std::string_view phonePrefix; // two digits of a French landline
};

// The double braces are needed because std::array wraps a plain array of aggregates. Paris appears
// under three codes, so a pick over the 40 entries favours Paris over any other town.
inline constexpr std::array<Town, 40> Towns = {{
    {"75001", "Paris", "01"},
    {"75011", "Paris", "01"},
    {"75015", "Paris", "01"},
    {"13001", "Marseille", "04"},
    {"69003", "Lyon", "04"},
    {"31000", "Toulouse", "05"},
    {"06000", "Nice", "04"},
    {"44000", "Nantes", "02"},
    {"67000", "Strasbourg", "03"},
    {"34000", "Montpellier", "04"},
    {"33000", "Bordeaux", "05"},
    {"59000", "Lille", "03"},
    {"35000", "Rennes", "02"},
    {"51100", "Reims", "03"},
    {"76600", "Le Havre", "02"},
    {"42000", "Saint-Étienne", "04"},
    {"83000", "Toulon", "04"},
    {"38000", "Grenoble", "04"},
    {"21000", "Dijon", "03"},
    {"49000", "Angers", "02"},
    {"30000", "Nîmes", "04"},
    {"69100", "Villeurbanne", "04"},
    {"63000", "Clermont-Ferrand", "04"},
    {"72000", "Le Mans", "02"},
    {"13100", "Aix-en-Provence", "04"},
    {"29200", "Brest", "02"},
    {"37000", "Tours", "02"},
    {"80000", "Amiens", "03"},
    {"87000", "Limoges", "05"},
    {"74000", "Annecy", "04"},
    {"66000", "Perpignan", "04"},
    {"25000", "Besançon", "03"},
    {"45000", "Orléans", "02"},
    {"57000", "Metz", "03"},
    {"76000", "Rouen", "02"},
    {"68100", "Mulhouse", "03"},
    {"14000", "Caen", "02"},
    {"54000", "Nancy", "03"},
    {"17000", "La Rochelle", "05"},
    {"64000", "Pau", "05"},
}};

// These domains follow the "@" of a generated address. They are public mail providers, so the
// addresses look real but are made up.
inline constexpr std::array<std::string_view, 10> MailDomains = {
    "orange.fr",  "free.fr",  "gmail.com",  "laposte.net", "sfr.fr",
    "wanadoo.fr", "yahoo.fr", "hotmail.fr", "outlook.fr",  "bbox.fr",
};

// Labels for a contact's third, free date, beside the birthday and the name day.
inline constexpr std::array<std::string_view, 12> OtherDateLabels = {
    "Mariage",          "Anniversaire de mariage", "Rencontre", "Retraite",     "Baptême", "Pacs",
    "Naissance de Léa", "Entrée en fonction",      "Souvenir",  "Déménagement", "Diplôme", "Adoption",
};

// Short memo texts in the style of a household reminder, kept short enough to fit a one-line memo.
inline constexpr std::array<std::string_view, 24> MemoTexts = {
    "Rendez-vous chez le dentiste",
    "Payer la facture d'électricité",
    "Réunion de copropriété",
    "Appeler maman",
    "Vidange de la voiture",
    "Contrôle technique",
    "Déclaration d'impôts",
    "Arroser les plantes",
    "Sortir les poubelles jaunes",
    "Cours de piano de Léa",
    "Renouveler l'assurance",
    "Anniversaire de l'association",
    "Réviser la chaudière",
    "Acheter du pain",
    "Rendre les livres à la médiathèque",
    "Réunion parents-professeurs",
    "Changer les draps",
    "Loyer",
    "Abonnement transports",
    "Visite chez le vétérinaire",
    "Ramoner la cheminée",
    "Relevé du compteur d'eau",
    "Marché de Noël",
    "Fête des voisins",
};

} // namespace frenchnames
